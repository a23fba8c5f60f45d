// An airspace's floor or ceiling as the OpenAir file writes it ("SFC", "FL180", "4500MSL",
// "2500 ft AGL", "1000 m", "UNL"), read for the vertical part of the alert check.
#pragma once
#include <string_view>

struct AltitudeLimit {
  enum Kind { SURFACE, MSL, AGL, UNLIMITED, UNKNOWN };
  Kind kind = UNKNOWN;
  double feet = 0.0;  // MSL and AGL; a flight level counts as its feet above sea level
};
AltitudeLimit parse_altitude_limit(std::string_view text);

// Whether an aircraft at `altitude_ft` (above sea level) may be between the limits. Where
// the ground's elevation would be needed (above ground levels) the answer leans to yes: an
// AGL ceiling never clears the aircraft, and an AGL floor only when the aircraft is below
// its height above sea level (the ground is not below the sea). An unreadable limit does
// not clear it either.
bool within_limits(const AltitudeLimit& floor, const AltitudeLimit& ceiling, double altitude_ft);
