// The facility type codes of wp.db and map.db records and the text every screen shows
// for them.
#pragma once
#include <cstdint>

constexpr std::uint8_t FAC_NDB = 1;
constexpr std::uint8_t FAC_NDB_DME = 2;
constexpr std::uint8_t FAC_LOM = 3;
constexpr std::uint8_t FAC_VOR = 4;
constexpr std::uint8_t FAC_VOR_DME = 5;
constexpr std::uint8_t FAC_VORTAC = 6;
constexpr std::uint8_t FAC_BALLOON = 12;
constexpr std::uint8_t FAC_SEAPLANE = 13;
constexpr std::uint8_t FAC_GLIDER = 14;
constexpr std::uint8_t FAC_HELI = 15;
constexpr std::uint8_t FAC_AIRPORT_16 = 16;  // "AIRPORT", without an airport map symbol
constexpr std::uint8_t FAC_ULTRALIGHT = 17;
constexpr std::uint8_t FAC_AIRPORT_18 = 18;  // map symbol: diamond in a ring
constexpr std::uint8_t FAC_AIRPORT_19 = 19;  // map symbol: circle
constexpr std::uint8_t FAC_AIRPORT_32 = 32;  // map symbol: tee
constexpr std::uint8_t FAC_INTERSECTION_FIRST = 129;
constexpr std::uint8_t FAC_INTERSECTION_LAST = 134;

// "NDB", "VOR/DME", "AIRPORT", "XTN", ... or "UNKNOWN" (a constant text).
const char* facility_type_name(std::uint8_t type);

// Types whose text is "AIRPORT": 16, 18, 19 and 32.
constexpr bool is_airport_type(std::uint8_t type) {
  return type == 16 || type == 18 || type == 19 || type == 32;
}
// Types the map draws with an airport symbol and counts for the nearest airport.
constexpr bool is_map_airport_type(std::uint8_t type) {
  return type == 18 || type == 19 || type == 32;
}
// Types whose runways and approaches the runway and ILS reference lines accept.
constexpr bool has_runway_lines(std::uint8_t type) {
  return type == 14 || is_airport_type(type);
}
constexpr bool is_intersection_type(std::uint8_t type) {
  return type >= FAC_INTERSECTION_FIRST && type <= FAC_INTERSECTION_LAST;
}
constexpr bool is_ndb_type(std::uint8_t type) { return type >= FAC_NDB && type <= FAC_LOM; }
constexpr bool is_vor_type(std::uint8_t type) { return type >= FAC_VOR && type <= FAC_VORTAC; }
