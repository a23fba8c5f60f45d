// The airport and facility information page: ident, type, name, city, position and
// variation, and for airports the elevation, runways and frequencies.
#pragma once
#include <cstdint>

// Draws the page of wp.db record `index` (0-based); draws nothing when the record cannot
// be read. The caller clears the screen before and waits for Press ENTER after.
void show_facility_page(std::uint16_t index);
