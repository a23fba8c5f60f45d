// The form that takes a user waypoint's latitude, longitude and magnetic variation.
#pragma once
#include <cstdint>

// Latitude and longitude in 1/36000 degree, variation in whole degrees (west positive).
// The fields take the digits of a north and west position; S (N again) typed in the
// latitude and E (W again) in the longitude make it south or east, shown by an S or E
// beside the field. When `lat` is not 0 the form starts with the three values passed in,
// their hemispheres included, else empty and north and west; a coordinate left as it was
// offered keeps its value exactly. Returns 1 with the three stored, 0 when the pilot left
// with Esc or an entry was incomplete (after its message).
int enter_lat_lon(std::int32_t& lat, std::int32_t& lon, int& var);

// A latitude "DDMMsFF" (7 characters) or longitude "DDDMMsFF" (8) as typed, s "." for
// hundredths of a minute or ":" for seconds, in 1/36000 degree. No range is checked.
std::int32_t parse_coordinate(const char* text, int degree_digits);
