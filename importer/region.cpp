#include "region.h"

#include <vector>

#include "tokens.h"

namespace crvdb {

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
