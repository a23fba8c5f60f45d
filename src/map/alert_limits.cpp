#include "map/alert_limits.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "nav/geodesy.h"

namespace {


std::string upper_trimmed(std::string_view text) {
  std::string s;
  for (const char c : text)
    if (c != ' ' && c != '\t') s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

AltitudeLimit parse_altitude_limit(std::string_view text) {
  const std::string s = upper_trimmed(text);
  AltitudeLimit limit;
  if (s.empty()) return limit;
  if (s.starts_with("SFC") || s.starts_with("GND") || s.starts_with("SURFACE")) {
    limit.kind = AltitudeLimit::SURFACE;
    return limit;
  }
  if (s.starts_with("UNL")) {
    limit.kind = AltitudeLimit::UNLIMITED;
    return limit;
  }
  const bool flight_level = s.starts_with("FL");
  const char* number = s.c_str() + (flight_level ? 2 : 0);
  if (!std::isdigit(static_cast<unsigned char>(*number))) return limit;
  char* after = nullptr;
  const double value = std::strtod(number, &after);
  const std::string unit(after);
  if (flight_level) {
    limit.kind = AltitudeLimit::MSL;
    limit.feet = value * 100.0;
    return limit;
  }
  const bool metres = unit.starts_with("M") && !unit.starts_with("MSL");
  limit.feet = metres ? value * FEET_PER_METRE : value;
  const bool above_ground = unit.find("AGL") != std::string::npos || unit.find("GND") != std::string::npos ||
                            unit.find("SFC") != std::string::npos;
  limit.kind = above_ground ? (limit.feet == 0.0 ? AltitudeLimit::SURFACE : AltitudeLimit::AGL) : AltitudeLimit::MSL;
  return limit;
}

bool within_limits(const AltitudeLimit& floor, const AltitudeLimit& ceiling, double altitude_ft) {
  const bool above_floor = !(floor.kind == AltitudeLimit::MSL || floor.kind == AltitudeLimit::AGL) ||
                           altitude_ft >= floor.feet;
  const bool below_ceiling = ceiling.kind != AltitudeLimit::MSL || altitude_ft <= ceiling.feet;
  return above_floor && below_ceiling;
}
