// Every choice of how the input data becomes database codes, in one place. The README's
// "Mapping decisions" section describes the same rules for readers of the database.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "apt_reader.h"
#include "nav_reader.h"
#include "openair_reader.h"

namespace crvdb {

// --- airports ---
std::uint8_t airport_type(const AptAirport& airport);
// The type an airport's name (folded upper case) tells: BALLOON, GLIDER, ULTRAL or a
// military field; nothing for any other name.
std::optional<std::uint8_t> airport_type_by_name(const std::string& upper_name);
// The airport's name for NAME.DB: its "[H]", "[S]", "[X]" ... tags left out (the type
// tells them), with "CLOSED" in front of a closed field's name unless it says so already.
std::string airport_name(const AptAirport& airport);
std::int8_t frequency_kind(const AptFrequency& freq);
// A runway end's packed designator from its published name: "09", "9", "27R"; a suffix
// other than L, R and C ("01T" true-north, "04S" STOL, "18H") is left off. Nothing when
// the name has no runway number 1 to 36 ("xxx").
std::optional<std::uint8_t> runway_end_designator(const std::string& name);
// The designator of a runway whose names say nothing: its magnetic heading in tens of
// degrees (1 to 36).
std::uint8_t designator_from_heading(double true_heading_deg, int variation_west);
// Which end of a runway (0 or 1) a runway record describes, from the ends' designators:
// the lower-numbered end (the end pilots name first, "09/27"), else the one with a number.
int own_runway_end(const std::optional<std::uint8_t> (&designators)[2]);
// A true heading as a runway record holds it: whole degrees, 1 to 360.
std::int16_t runway_heading(double true_heading_deg);

// --- navaids ---
// The type of a VOR row (3) from its name's last word, raised to VOR/DME or VORTAC when a
// DME or a TACAN with its ident stands beside it.
std::uint8_t vor_type(const std::string& name, bool has_dme, bool has_tacan);
// The type of an NDB row (2): LOM when named so or standing at an outer marker, NDB/DME
// when named so or with a DME of its ident beside it.
std::uint8_t ndb_type(const std::string& name, bool at_outer_marker, bool has_dme);
// A navaid's name without the type word(s) at its end ("BOSTON VORTAC" is "BOSTON").
std::string navaid_name(const std::string& raw_name);
// The navaid's own frequency in frq.db.
constexpr std::int8_t NAVAID_FREQUENCY_KIND = 10;  // "NAV "

// Pairing distances.
constexpr double DME_PAIR_NM = 1.0;       // a DME or TACAN of the same ident this near
constexpr double OUTER_MARKER_PAIR_NM = 0.1;  // an NDB this near an outer marker is its LOM

// --- approaches ---
constexpr std::uint8_t ILS_KIND_ILS = 1;  // shown "LOC"
constexpr std::uint8_t ILS_KIND_LOC = 2;  // shown "LOC"
constexpr std::uint8_t ILS_KIND_SDF = 5;  // shown "LOC"
// ILS_KIND_LDA (4) is the records' own code.
std::uint8_t ils_kind(const NavRow& localizer);
// The approach fix of an outer marker that has no NDB beside it.
constexpr const char* OUTER_MARKER_IDENT = "OM";

// --- intersections ---
struct FixUse {
  bool on_low_airway = false;
  bool on_high_airway = false;
  bool grid_point = false;    // an oceanic latitude/longitude point ("5040N", "50N40")
  bool airway_only = false;   // an airway point that no fix or navaid file lists
};
std::uint8_t intersection_type(const FixUse& use);
bool is_grid_ident(const std::string& ident);
// An airway end point is the fix or navaid of the same ident this near it.
constexpr double AIRWAY_FIX_MATCH_DEG = 0.01;
constexpr double AIRWAY_NAVAID_MATCH_NM = 1.0;

// --- map content (map.db) ---
// Which fixes the map shows: every one, those on an airway or marked enroute by their
// file (the default), or none.
enum class MapFixes { ALL, EN_ROUTE, NONE };
struct MapContent {
  MapFixes fixes = MapFixes::EN_ROUTE;
  bool heliports = false;  // heliports and seaplane bases too
};
// Whether a waypoint of wp.db is also a feature of map.db. What is left off the map is
// still found by ident, planned and flown, and drawn when it is a special waypoint.
bool on_map(std::uint8_t type, bool en_route_fix, const MapContent& content);

// --- cities ---
constexpr double CITY_PREFERRED_NM = 5.0;  // a city this near wins over a nearer town
constexpr double PLACE_MAX_NM = 10.0;      // no place further than this names the city

// --- magnetic variation ---
// A VOR's published variation (nav.dat column 6, east positive) as the records' whole
// degrees west positive; nothing when it reads 0.0, which the file also uses for unknown.
bool published_variation_west(const NavRow& vor, int& variation_west);

// --- airspace ---
// The airspace's class: its AY type when the file has one (the extended formats keep the
// ICAO class in AC), else its AC class, as "R", "Q", "P", "W", "GP", "CTR", "A" ... "G",
// or the file's own word for anything else.
std::string airspace_class(const OpenAirSpace& space);
// Idents are this letter and a 4-digit serial number, unique in the database.
char airspace_ident_letter(const std::string& cls);
// Prohibited, restricted, danger and warning areas show their designator (the first word
// of the name); all others the ceiling over the floor, "100/SFC", in hundreds of feet.
std::string airspace_label(const OpenAirSpace& space, const std::string& cls);
// An AL/AH text in short form: "SFC", "UNL", "FL180", "45" (hundreds of feet MSL),
// "12AGL"; "?" when it is not an altitude.
std::string altitude_label(const std::string& text);
// Classes whose several blocks of one name form one terminal area (Class B and C): only
// the widest block keeps its outline at large map scales.
bool is_terminal_area_class(const std::string& cls);
// The most elements one airspace may have: the map's airspace cache holds 350 and ends the
// program when one airspace needs more, so longer outlines are simplified.
constexpr std::size_t SUA_MAX_ELEMENTS = 350;

}  // namespace crvdb
