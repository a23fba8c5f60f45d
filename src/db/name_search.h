// The search by facility name (NAME.DB) or city name (CITY.DB), a prefix search that
// lists the matching facilities six to a page.
#pragma once
#include "db/records.h"

// `text`: the prefix as typed (upper case, trailing blanks trimmed). `which` 'C' searches
// the cities, anything else the facility names. Returns 1 when the pilot chose a facility:
// `waypoint` holds its wp.db record and last_found_index its index; 0 otherwise.
int search_name_or_city(Waypoint& waypoint, const char* text, char which);
