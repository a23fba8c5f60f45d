// The text forms of a latitude or longitude that the screens show.
#pragma once
#include <cstdint>

// "%3d:%5.2f" of degrees and minutes with every blank made "0": 40.5 gives "040:30.00",
// 7.0925 "007:05.55", 40.99999 "040:60.00" (the format rounds the minutes and nothing
// carries into the degrees). A negative value (south, east) has one "-" in front of the
// degrees and minutes of its magnitude: -9.0228 gives "-009:01.37". `slot` 0 and 1
// select two separate buffers, so that a latitude and a longitude can stand in one line;
// each text stays valid until its slot is formatted again.
const char* format_deg_min(double degrees, int slot);

// A position in 1/36000 degree as degrees, minutes and either hundredths of a minute
// (separator '.', truncated) or seconds (':'; tenths of a second are dropped, not
// rounded). A latitude typed in hundredths of a minute reads back as typed.
// Latitude "45:05.10" or "45:05:06" (8 characters), longitude "073:05.10" or "073:05:06"
// (9 characters).
struct LatLonText {
  char lat[12];
  char lon[12];
};
LatLonText format_lat_lon(std::int32_t lat, std::int32_t lon, char separator);
