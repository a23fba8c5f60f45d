// What the information page shows about one facility, read from the database files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "db/records.h"

constexpr std::size_t FACILITY_MAX_RUNWAYS = 6;
constexpr std::size_t FACILITY_MAX_APPROACHES = 12;
constexpr std::size_t FACILITY_MAX_FREQUENCIES = 20;

struct FacilityRunway {
  std::string own_end;       // "09L"
  std::string opposite_end;  // "27R"
  std::int16_t length = 0;   // feet
};

struct FacilityData {
  Waypoint waypoint;
  std::string name;
  std::string city;
  std::vector<FacilityRunway> runways;       // at most 6
  std::vector<std::string> approach_ends;    // at most 12 runway names
  std::vector<FrequencyRecord> frequencies;  // at most 20, sorted on kind
};

// Reads wp.db record `index` (0-based) and what hangs from it. A file that is missing or
// ends early only leaves its part empty. False when the wp.db record cannot be read.
bool read_facility(std::uint16_t index, FacilityData& facility);

// The frequencies of the facility: up to 20 records from frq.db without repeats of the
// same kind and frequency, sorted on kind (frequencies of one kind keep the file's order).
std::vector<FrequencyRecord> read_frequency_list(const Waypoint& waypoint);
