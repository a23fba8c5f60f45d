#include "db/airport_index.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "app/data_files.h"
#include "db/facility_types.h"
#include "db/fields.h"
#include "db/sorted_search.h"
#include "nav/geodesy.h"
#include "platform/files.h"

namespace {

// Distances are compared in these units, so that airports the same distance away, which
// rounding would set a hair apart, keep wp.db order.
constexpr double DIST_QUANTUM_NM = 1e-5;
// How much farther than the ninth best (in chord units, near enough radians) the search
// still looks: more than the quantum's 2.9e-9, so that no airport of an equal distance is
// left unsearched.
constexpr double CHORD_SLACK = 1e-8;

// The whole file, read by position: the held wp.db's stream is not moved.
std::vector<std::uint8_t> whole_file(std::FILE* file) {
  std::vector<std::uint8_t> bytes;
  const long size = file ? pal::file_size(file) : -1;
  if (size <= 0) return bytes;
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const long n = pal::read_at(file, bytes.data() + got, bytes.size() - got, static_cast<long>(got));
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

void unit_point(double lat_deg, double lon_deg, double (&point)[3]) {
  // West positive: the sign of the longitude does not matter for chord distances as long
  // as every point takes it the same way. Exact radians here, so that 180 W and 180 E are
  // one meridian (the program's rounder constant would set them 30 cm apart).
  constexpr double RAD_PER_DEG = std::numbers::pi / 180.0;
  const double phi = lat_deg * RAD_PER_DEG, lambda = lon_deg * RAD_PER_DEG;
  point[0] = std::cos(phi) * std::cos(lambda);
  point[1] = std::cos(phi) * std::sin(lambda);
  point[2] = std::sin(phi);
}

double chord_squared(const double (&a)[3], const double (&b)[3]) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return dx * dx + dy * dy + dz * dz;
}

double chord_to_nm(double chord) { return 2.0 * std::asin(std::min(1.0, chord / 2.0)) * NM_PER_RAD; }

// Longest runway in feet of the rwy.db records first_runway (1-based) on.
std::int16_t longest_runway(const std::vector<std::uint8_t>& rwy, const Waypoint& w) {
  if (w.first_runway == 0) return 0;
  const std::size_t records = rwy.size() / RunwayRecord::SIZE;
  std::int16_t longest = 0;
  for (std::size_t k = 0; k < w.runway_count; ++k) {
    const std::size_t index = w.first_runway - 1U + k;
    if (index >= records) break;
    RunwayRecord runway;
    decode_record(rwy.data() + index * RunwayRecord::SIZE, runway);
    longest = std::max(longest, runway.length);
  }
  return longest;
}

struct Builder {
  std::vector<AirportIndex::Node>& nodes;

  // Splits [first, last) at its middle on the axis of the widest spread.
  void split(std::size_t first, std::size_t last) {
    if (last - first <= 1) {
      if (last > first) nodes[first].axis = 0;
      return;
    }
    double low[3] = {2, 2, 2}, high[3] = {-2, -2, -2};
    for (std::size_t i = first; i < last; ++i)
      for (int a = 0; a < 3; ++a) {
        low[a] = std::min(low[a], nodes[i].point[a]);
        high[a] = std::max(high[a], nodes[i].point[a]);
      }
    std::uint8_t axis = 0;
    for (std::uint8_t a = 1; a < 3; ++a)
      if (high[a] - low[a] > high[axis] - low[axis]) axis = a;
    const std::size_t middle = first + (last - first) / 2;
    std::nth_element(nodes.begin() + static_cast<std::ptrdiff_t>(first),
                     nodes.begin() + static_cast<std::ptrdiff_t>(middle),
                     nodes.begin() + static_cast<std::ptrdiff_t>(last),
                     [axis](const AirportIndex::Node& a, const AirportIndex::Node& b) {
                       return a.point[axis] < b.point[axis];
                     });
    nodes[middle].axis = axis;
    split(first, middle);
    split(middle + 1, last);
  }
};

struct Candidate {
  long long dist_key;  // in DIST_QUANTUM_NM
  std::uint16_t rec;
  std::uint32_t airport;
  double chord;
  bool operator<(const Candidate& o) const {
    return dist_key != o.dist_key ? dist_key < o.dist_key : rec < o.rec;
  }
};

struct Search {
  const std::vector<AirportIndex::Node>& nodes;
  const std::vector<AirportIndex::Airport>& airports;
  const AirportQuery& query;
  double at[3];
  std::size_t most;
  std::vector<Candidate> best;  // sorted, at most `most`

  bool wanted(const AirportIndex::Airport& a) const {
    if ((a.kind & query.kinds) == 0) return false;
    return a.kind != AIRPORT_KIND_LAND || a.longest_runway_ft >= query.min_runway_ft;
  }

  // The chord within which a further airport could still be among the best.
  double reach() const { return best.size() < most ? 3.0 : best.back().chord + CHORD_SLACK; }

  void offer(const AirportIndex::Node& node) {
    const AirportIndex::Airport& a = airports[node.airport];
    if (!wanted(a)) return;
    const double chord = std::sqrt(chord_squared(node.point, at));
    const Candidate c{std::llround(chord_to_nm(chord) / DIST_QUANTUM_NM), a.rec, node.airport, chord};
    if (best.size() == most && !(c < best.back())) return;
    best.insert(std::upper_bound(best.begin(), best.end(), c), c);
    if (best.size() > most) best.pop_back();
  }

  void visit(std::size_t first, std::size_t last) {
    if (first >= last) return;
    const std::size_t middle = first + (last - first) / 2;
    const AirportIndex::Node& node = nodes[middle];
    offer(node);
    const double side = at[node.axis] - node.point[node.axis];
    // The near half first; the far one only if the splitting plane is within reach.
    const bool below = side < 0;
    visit(below ? first : middle + 1, below ? middle : last);
    if (std::fabs(side) <= reach()) visit(below ? middle + 1 : first, below ? last : middle);
  }
};

}  // namespace

AirportKind airport_kind(std::uint8_t type) {
  switch (type) {
    case FAC_AIRPORT_18:
    case FAC_AIRPORT_19:
    case FAC_AIRPORT_32:
    case FAC_GLIDER:
    case FAC_ULTRALIGHT: return AIRPORT_KIND_LAND;
    case FAC_HELI: return AIRPORT_KIND_HELI;
    case FAC_SEAPLANE: return AIRPORT_KIND_WATER;
    default: return AIRPORT_KIND_NONE;
  }
}

void AirportIndex::build(std::FILE* wp, std::FILE* rwy) {
  nodes_.clear();
  airports_.clear();
  const std::vector<std::uint8_t> wp_bytes = whole_file(wp);
  const std::vector<std::uint8_t> rwy_bytes = whole_file(rwy);
  const std::size_t records =
      std::min<std::size_t>(wp_bytes.size() / Waypoint::SIZE, SORTED_FILE_MAX_RECORDS);
  for (std::size_t i = 0; i < records; ++i) {
    Waypoint w;
    decode_record(wp_bytes.data() + i * Waypoint::SIZE, w);
    const AirportKind kind = airport_kind(w.type);
    if (kind == AIRPORT_KIND_NONE) continue;
    Node node{};
    unit_point(from_db_units(w.lat), from_db_units(w.lon), node.point);
    node.airport = static_cast<std::uint32_t>(airports_.size());
    nodes_.push_back(node);
    airports_.push_back({static_cast<std::uint16_t>(i), longest_runway(rwy_bytes, w), kind, w});
  }
  Builder{nodes_}.split(0, nodes_.size());
}

std::vector<NearbyAirport> AirportIndex::nearest(const AirportQuery& query, int most) const {
  std::vector<NearbyAirport> out;
  if (most <= 0) return out;
  Search search{nodes_, airports_, query, {}, static_cast<std::size_t>(most), {}};
  unit_point(query.lat, query.lon, search.at);
  search.best.reserve(search.most + 1);
  search.visit(0, nodes_.size());
  for (const Candidate& c : search.best) {
    const Airport& a = airports_[c.airport];
    out.push_back({a.rec, a.waypoint, a.longest_runway_ft, a.kind, chord_to_nm(c.chord)});
  }
  return out;
}

const AirportIndex& database_airports() {
  static AirportIndex index;
  static pal::FileIdentity built_from;
  static bool built = false;
  const pal::FileIdentity now = pal::file_identity(db_files.wp);
  if (!built || !(now == built_from)) {
    // rwy.db is opened where the runway reference lines open it.
    std::FILE* rwy = pal::dos_fopen("rwy.db", "rb");
    index.build(db_files.wp, rwy);
    if (rwy) std::fclose(rwy);
    built_from = now;
    built = true;
  }
  return index;
}
