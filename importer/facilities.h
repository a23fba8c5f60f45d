// Airports (with their runways, approaches and frequencies) and navaids as waypoint
// drafts, for the positions inside the region.
#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "airac.h"
#include "apt_reader.h"
#include "diagnostics.h"
#include "draft.h"
#include "nav_reader.h"
#include "places_reader.h"
#include "region.h"

namespace crvdb {

struct FacilityContext {
  std::optional<Region> region;
  CivilDate data_date;
};

// A frequency of kHz as the MHz a frequency record holds.
float mhz(long khz);
// Gives `d` the frequencies of `kind_khz` (kind, kHz), each kind and frequency once, in
// order of kind and frequency.
void set_frequencies(std::vector<std::pair<std::int8_t, long>> kind_khz, Draft& d);
// Orders `d`'s runways longest first, those of one length as they came.
void sort_runways_longest_first(Draft& d);

void add_airports(const AptData& apt, const NavData& nav, const FacilityContext& context,
                  std::vector<Draft>& drafts, Diagnostics& diagnostics);
// The approaches (ils.db) of the airport drafts from drafts[first] on: the localizers of
// `nav` that name the airport's ident, as add_airports gives them to apt.dat's airports.
void add_approaches(const NavData& nav, std::vector<Draft>& drafts, std::size_t first, Diagnostics& diagnostics);
void add_navaids(const NavData& nav, const FacilityContext& context, std::vector<Draft>& drafts,
                 Diagnostics& diagnostics);
// Gives every airport and navaid draft without a city the nearest place's name.
void assign_cities(const std::vector<Place>& places, std::vector<Draft>& drafts);

}  // namespace crvdb
