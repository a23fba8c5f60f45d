#include "map/alert_areas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "db/fields.h"
#include "nav/geodesy.h"

namespace {

constexpr int LAT_CELLS = 180, LON_CELLS = 360;

struct AreaIndex {
  std::vector<std::uint32_t> cell_first;  // LAT_CELLS x LON_CELLS + 1, into entries
  std::vector<std::uint32_t> entries;
  std::vector<std::uint32_t> seen;  // per area: the query that last listed it
  std::uint32_t query = 0;
};

std::vector<AlertArea> areas;
AreaIndex index_;
AlertFileState state = AlertFileState::ABSENT;

double lat_of(const Vec3& v) { return std::asin(std::clamp(v.z, -1.0, 1.0)) * 180.0 / std::numbers::pi; }
double lon_east_of(const Vec3& v) { return std::atan2(v.y, v.x) * 180.0 / std::numbers::pi; }

int lat_cell(double lat) { return std::clamp(static_cast<int>(std::floor(lat + 90.0)), 0, LAT_CELLS - 1); }
// Calls f(cell) for every cell of the box of a cap: `radius_deg` round the point.
template <class F>
void for_cells_of_cap(double lat, double lon_east, double radius_deg, F f) {
  const double south = lat - radius_deg, north = lat + radius_deg;
  const double widest = std::max(std::fabs(south), std::fabs(north));
  int lon_first = 0, lon_count = LON_CELLS;
  if (north < 90.0 && south > -90.0 && widest < 89.0) {
    const double half = radius_deg / std::cos(widest * std::numbers::pi / 180.0);
    if (half < 180.0) {
      lon_first = static_cast<int>(std::floor(lon_east - half + 180.0));
      const int lon_last = static_cast<int>(std::floor(lon_east + half + 180.0));
      lon_count = std::min(LON_CELLS, lon_last - lon_first + 1);
      lon_first = ((lon_first % LON_CELLS) + LON_CELLS) % LON_CELLS;
    }
  }
  for (int r = lat_cell(south); r <= lat_cell(north); ++r)
    for (int k = 0; k < lon_count; ++k) f(r * LON_CELLS + (lon_first + k) % LON_CELLS);
}

void build_index() {
  index_ = AreaIndex{};
  std::vector<std::uint32_t> counts(LAT_CELLS * LON_CELLS + 1, 0);
  auto cells_of = [](const AlertArea& a, auto f) {
    const double radius_deg = a.shape.cap_radius_rad * 180.0 / std::numbers::pi + 0.01;
    for_cells_of_cap(lat_of(a.shape.cap_centre), lon_east_of(a.shape.cap_centre), radius_deg, f);
  };
  for (const AlertArea& a : areas) cells_of(a, [&](int cell) { ++counts[static_cast<std::size_t>(cell)]; });
  index_.cell_first.assign(counts.size(), 0);
  for (std::size_t i = 1; i < counts.size(); ++i) index_.cell_first[i] = index_.cell_first[i - 1] + counts[i - 1];
  index_.entries.resize(index_.cell_first.back());
  std::vector<std::uint32_t> fill(index_.cell_first.begin(), index_.cell_first.end() - 1);
  for (std::uint32_t i = 0; i < areas.size(); ++i)
    cells_of(areas[i], [&](int cell) { index_.entries[fill[static_cast<std::size_t>(cell)]++] = i; });
  index_.seen.assign(areas.size(), 0);
}

enum class Read { AREA, SKIPPED, DAMAGED };

// One airspace from records[at]: DAMAGED when the records are not as they must be; SKIPPED
// for an outline the check cannot take (a circle of no radius, one reaching further than
// 80 degrees), which leaves the others usable.
Read read_area(const std::vector<AlertRecord>& records, std::size_t& at, AlertArea& area) {
  if (at + 3 > records.size()) return Read::DAMAGED;
  const AlertRecord& head = records[at];
  const AlertRecord& name = records[at + 1];
  const AlertRecord& limits = records[at + 2];
  if (head.kind != ALERT_SPACE || name.kind != ALERT_NAME || limits.kind != ALERT_LIMITS) return Read::DAMAGED;
  const std::size_t count = head.point_count;
  const bool circle = head.shape == ALERT_CIRCLE;
  if (!(circle ? count == 1 : head.shape == ALERT_POLYGON && count >= 3)) return Read::DAMAGED;
  const std::size_t point_records = (count + AlertRecord::POINTS_PER_RECORD - 1) / AlertRecord::POINTS_PER_RECORD;
  if (at + 3 + point_records > records.size()) return Read::DAMAGED;
  std::vector<Vec3> points;
  for (std::size_t i = 0; i < count; ++i) {
    const AlertRecord& r = records[at + 3 + i / AlertRecord::POINTS_PER_RECORD];
    if (r.kind != ALERT_POINTS) return Read::DAMAGED;
    const std::int32_t lat = r.lat[i % AlertRecord::POINTS_PER_RECORD];
    const std::int32_t lon = r.lon[i % AlertRecord::POINTS_PER_RECORD];
    if (std::abs(lat) > 90 * 36000 || std::abs(lon) > 180 * 36000) return Read::DAMAGED;
    points.push_back(unit_vector(from_db_units(lat), from_db_units(lon)));
  }
  at += 3 + point_records;
  const bool usable = circle ? make_circle_shape(points[0], head.radius / 1000.0, area.shape)
                             : make_polygon_shape(points, area.shape);
  if (!usable) return Read::SKIPPED;
  area.cls = padded_text(head.cls);
  area.icao_cls = padded_text(head.icao_cls);
  area.name = padded_text(name.name);
  area.floor = padded_text(limits.floor);
  area.ceiling = padded_text(limits.ceiling);
  area.floor_limit = parse_altitude_limit(area.floor);
  area.ceiling_limit = parse_altitude_limit(area.ceiling);
  return Read::AREA;
}

// No airspaces, in the state given.
AlertFileState emptied(AlertFileState why) {
  areas.clear();
  build_index();
  return state = why;
}

}  // namespace

AlertFileState load_alert_records(const std::vector<AlertRecord>& records) {
  areas.clear();
  std::size_t at = 0;
  while (at < records.size()) {
    AlertArea area;
    const Read read = read_area(records, at, area);
    if (read == Read::DAMAGED) return emptied(AlertFileState::DAMAGED);
    if (read == Read::AREA) areas.push_back(std::move(area));
  }
  build_index();
  return state = AlertFileState::LOADED;
}

AlertFileState load_alert_file(std::FILE* file) {
  if (!file) return emptied(AlertFileState::ABSENT);
  std::vector<AlertRecord> records;
  std::uint8_t bytes[AlertRecord::SIZE];
  std::size_t got = 0;
  while ((got = std::fread(bytes, 1, sizeof bytes, file)) == sizeof bytes) {
    AlertRecord r;
    decode_record(bytes, r);
    records.push_back(r);
  }
  if (got != 0 || std::ferror(file)) return emptied(AlertFileState::DAMAGED);
  return load_alert_records(records);
}

AlertFileState alert_file_state() { return state; }

const std::vector<AlertArea>& alert_areas() { return areas; }

void alert_areas_near(double lat_deg, double lon_deg, double reach_nm, std::vector<std::uint32_t>& out) {
  out.clear();
  if (areas.empty()) return;
  if (++index_.query == 0) {
    std::fill(index_.seen.begin(), index_.seen.end(), 0);
    index_.query = 1;
  }
  const double reach_deg = reach_nm / 60.0 + 0.01;
  for_cells_of_cap(lat_deg, -lon_deg, reach_deg, [&](int cell) {
    for (std::uint32_t k = index_.cell_first[static_cast<std::size_t>(cell)];
         k < index_.cell_first[static_cast<std::size_t>(cell) + 1]; ++k) {
      const std::uint32_t i = index_.entries[k];
      if (index_.seen[i] == index_.query) continue;
      index_.seen[i] = index_.query;
      out.push_back(i);
    }
  });
}
