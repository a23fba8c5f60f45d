#include "limit_advice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "airways.h"
#include "database.h"
#include "map_index.h"

namespace crvdb {
namespace {

bool fits(std::size_t count) { return count <= RECORD_LIMIT; }

std::string count_text(std::size_t n) { return std::to_string(n); }

// The median of the values (the upper one of an even count).
double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Degrees as the --region option takes them, to a tenth.
std::string degrees_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  std::string s = text;
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s == "-0" ? "0" : s;
}

struct FoundRegion {
  Region box;
  std::size_t waypoints = 0, airway_points = 0;
};

// A box around the waypoints' (or airways') median position, shrunk from the region (or the world) a
// step at a time until both files fit; its edges rounded inward to a tenth of a degree, so
// it holds no more than the box that was counted.
std::optional<FoundRegion> fitting_region(const std::vector<Draft>& drafts, const AwyData& awy,
                                          const std::optional<Region>& region) {
  // The middle of the waypoints, or of the airways when there are none.
  std::vector<double> lats, lons;
  for (const Draft& d : drafts) {
    lats.push_back(d.pos.lat);
    lons.push_back(d.pos.lon);
  }
  if (drafts.empty())
    for (const AwySegment& s : awy.segments) {
      lats.push_back(s.pos1.lat);
      lons.push_back(s.pos1.lon);
    }
  if (lats.empty()) return std::nullopt;
  const double lat = median(lats), lon = median(lons);
  const Region outer = region.value_or(Region{});
  double half_lat = (outer.north - outer.south) / 2;
  double half_lon = (outer.west <= outer.east ? outer.east - outer.west : outer.east + 360 - outer.west) / 2;
  // A box of less than a tenth of a degree is no advice.
  for (int step = 0; step < 40 && half_lat >= 0.1; ++step) {
    half_lat *= 0.8;
    half_lon *= 0.8;
    Region box{std::ceil(std::max(-90.0, lat - half_lat) * 10) / 10, std::ceil(std::max(-180.0, lon - half_lon) * 10) / 10,
               std::floor(std::min(90.0, lat + half_lat) * 10) / 10, std::floor(std::min(180.0, lon + half_lon) * 10) / 10};
    const std::size_t waypoints = waypoints_inside(drafts, box);
    if (!fits(waypoints)) continue;
    const std::size_t airway_points = airway_points_inside(awy, box);
    if (fits(airway_points)) return FoundRegion{box, waypoints, airway_points};
  }
  return std::nullopt;
}

}  // namespace

std::size_t waypoints_inside(const std::vector<Draft>& drafts, const Region& box) {
  return static_cast<std::size_t>(
      std::count_if(drafts.begin(), drafts.end(), [&](const Draft& d) { return box.contains(d.pos); }));
}

std::size_t airway_points_inside(const AwyData& awy, const Region& box) {
  return airway_points(collect_airways(awy, box)).size();
}

std::string limit_advice(const LimitCounts& counts, const std::vector<Draft>& drafts, const AwyData& awy,
                         const std::optional<Region>& region) {
  std::string text;
  if (!fits(counts.waypoints)) {
    text = "wp.db would hold " + count_text(counts.waypoints) + " waypoints, more than its limit of " +
           count_text(RECORD_LIMIT);
    std::string others;
    if (counts.waypoints_with_airway_fixes)
      others += "--fixes airway: " + count_text(*counts.waypoints_with_airway_fixes) + " waypoints";
    if (counts.waypoints_without_fixes)
      others += (others.empty() ? "" : ", ") + std::string("--fixes none: ") +
                count_text(*counts.waypoints_without_fixes) + " waypoints";
    if (!others.empty()) text += " (" + others + ")";
  }
  if (!fits(counts.airway_points))
    text += std::string(text.empty() ? "" : "; ") + "AWY.DB would hold " + count_text(counts.airway_points) +
            " airway points, more than its limit of " + count_text(RECORD_LIMIT) + ", whatever --fixes keeps";

  // The builds that succeed: another --fixes choice when the airways fit, and a region.
  std::vector<std::string> builds;
  if (fits(counts.airway_points)) {
    if (counts.waypoints_with_airway_fixes && fits(*counts.waypoints_with_airway_fixes))
      builds.push_back("--fixes airway");
    else if (counts.waypoints_without_fixes && fits(*counts.waypoints_without_fixes))
      builds.push_back("--fixes none");
  }
  if (const auto found = fitting_region(drafts, awy, region)) {
    const Region& b = found->box;
    builds.push_back("--region " + degrees_text(b.south) + "," + degrees_text(b.west) + "," + degrees_text(b.north) +
                     "," + degrees_text(b.east) + " (" + count_text(found->waypoints) + " waypoints, " +
                     count_text(found->airway_points) + " airway points)");
  } else {
    builds.push_back("a smaller --region");
  }
  text += ". A build that fits: ";
  for (std::size_t i = 0; i < builds.size(); ++i) text += (i == 0 ? "" : ", or ") + builds[i];
  text += ". --region takes a box S,W,N,E in degrees, north and east positive; the database holds at most " +
          count_text(RECORD_LIMIT) + " waypoints (wp.db), " + count_text(RECORD_LIMIT) +
          " airway points (AWY.DB) and " + count_text(RECORD_LIMIT) + " map features (map.db), and at most " +
          count_text(MAP_CELL_LIMIT) + " map features in one half-degree cell";
  return text;
}

}  // namespace crvdb
