#include "region.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tokens.h"

namespace crvdb {

Region Region::grown_by_nm(double nm) const {
  Region r = *this;
  const double lat_deg = nm / 60.0;
  r.south = std::max(-90.0, south - lat_deg);
  r.north = std::min(90.0, north + lat_deg);
  const double widest = std::max(std::fabs(r.south), std::fabs(r.north));
  const double span = west <= east ? east - west : east + 360.0 - west;
  const double lon_deg = widest >= 89.0 ? 360.0 : lat_deg / std::cos(widest * std::numbers::pi / 180.0);
  if (span + 2.0 * lon_deg >= 360.0) {
    r.west = -180.0;
    r.east = 180.0;
    return r;
  }
  auto wrap = [](double lon) { return lon < -180.0 ? lon + 360.0 : lon > 180.0 ? lon - 360.0 : lon; };
  r.west = wrap(west - lon_deg);
  r.east = wrap(east + lon_deg);
  return r;
}

std::optional<Region> parse_region(const std::string& text) {
  std::vector<double> v;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const auto value = parse_double(std::string_view(text).substr(start, end - start));
    if (!value) return std::nullopt;
    v.push_back(*value);
    start = end + 1;
  }
  if (v.size() != 4) return std::nullopt;
  Region r{v[0], v[1], v[2], v[3]};
  if (r.south < -90.0 || r.north > 90.0 || r.south >= r.north) return std::nullopt;
  if (r.west < -180.0 || r.west > 180.0 || r.east < -180.0 || r.east > 180.0 || r.west == r.east)
    return std::nullopt;
  return r;
}

}  // namespace crvdb
