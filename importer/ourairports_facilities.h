// OurAirports' airports (with their runways, frequencies and nav.dat's approaches) and
// navaids as waypoint drafts, beside those of apt.dat and nav.dat.
#pragma once
#include <vector>

#include "diagnostics.h"
#include "draft.h"
#include "facilities.h"
#include "nav_reader.h"
#include "ourairports_reader.h"

namespace crvdb {

// Adds the airports and navaids inside the region to `drafts`, which hold apt.dat's
// airports and nav.dat's navaids so far. Which input wins where both give the same:
// an OurAirports airport takes the place of an apt.dat airport of the same ident within
// SAME_AIRPORT_NM (the airport with its runways and frequencies comes from one input);
// nav.dat's navaid is kept and OurAirports' left out when both give one of the same
// ident and kind (VOR or NDB) within DME_PAIR_NM. What is left out is counted in notes.
void add_ourairports_facilities(const OurAirportsData& data, const NavData& nav, const FacilityContext& context,
                                std::vector<Draft>& drafts, Diagnostics& diagnostics);

}  // namespace crvdb
