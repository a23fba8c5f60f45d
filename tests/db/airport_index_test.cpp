// The nearest airports of a wp.db and rwy.db written here record by record, against a
// haversine computation of this file's own and a brute-force sort of every airport.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "db/airport_index.h"
#include "db/records.h"
#include "support/program_run.h"

namespace {

constexpr double UNITS = 36000.0;
constexpr double EARTH_NM = 3437.7468;

struct Field {
  const char* ident;
  std::uint8_t type;
  double lat, lon;  // west positive
  std::vector<std::int16_t> runways_ft;
};

// wp.db (sorted on the ident, as crvdb writes it) and rwy.db of the fields.
class World {
 public:
  explicit World(std::vector<Field> fields) : fields_(std::move(fields)) {
    std::sort(fields_.begin(), fields_.end(),
              [](const Field& a, const Field& b) { return std::string(a.ident) < std::string(b.ident); });
    std::string wp, rwy;
    int runway_rec = 1;
    for (const Field& f : fields_) {
      Waypoint w;
      w.type = f.type;
      const std::string ident = (std::string(f.ident) + "     ").substr(0, 5);
      std::copy(ident.begin(), ident.end(), w.ident);
      w.lat = static_cast<std::int32_t>(std::lround(f.lat * UNITS));
      w.lon = static_cast<std::int32_t>(std::lround(f.lon * UNITS));
      w.runway_count = static_cast<std::uint8_t>(f.runways_ft.size());
      w.first_runway = f.runways_ft.empty() ? 0 : static_cast<std::uint16_t>(runway_rec);
      std::uint8_t bytes[Waypoint::SIZE];
      encode_record(w, bytes);
      wp.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
      for (std::int16_t ft : f.runways_ft) {
        RunwayRecord r;
        r.length = ft;
        std::uint8_t rb[RunwayRecord::SIZE];
        encode_record(r, rb);
        rwy.append(reinterpret_cast<const char*>(rb), sizeof rb);
        ++runway_rec;
      }
    }
    write_file(dir_ / "wp.db", wp);
    write_file(dir_ / "rwy.db", rwy);
    std::FILE* wp_file = std::fopen((dir_ / "wp.db").c_str(), "rb");
    std::FILE* rwy_file = std::fopen((dir_ / "rwy.db").c_str(), "rb");
    index_.build(wp_file, rwy_file);
    std::fclose(wp_file);
    std::fclose(rwy_file);
  }

  std::vector<std::string> nearest(const AirportQuery& q, int most = 9) const {
    std::vector<std::string> idents;
    for (const NearbyAirport& a : index_.nearest(q, most)) idents.emplace_back(a.waypoint.ident, 4);
    // (the fields of these tests have idents of four characters or fewer)
    return idents;
  }
  const AirportIndex& index() const { return index_; }

 private:
  std::vector<Field> fields_;
  TempDir dir_;
  AirportIndex index_;
};

double haversine_nm(double lat1, double lon1, double lat2, double lon2) {
  const double r = 3.14159265358979323846 / 180;
  const double dlat = (lat2 - lat1) * r, dlon = (lon2 - lon1) * r;
  const double h = std::sin(dlat / 2) * std::sin(dlat / 2) +
                   std::cos(lat1 * r) * std::cos(lat2 * r) * std::sin(dlon / 2) * std::sin(dlon / 2);
  return 2 * std::asin(std::sqrt(h)) * EARTH_NM;
}

AirportQuery at(double lat, double lon) {
  AirportQuery q;
  q.lat = lat;
  q.lon = lon;
  return q;
}

TEST(AirportIndex, KindsRunwayFilterAndDistance) {
  const World world({
      {"LAND", 19, 42.00, 71.00, {3000, 5200}},
      {"MIL", 32, 42.10, 71.00, {9000}},
      {"TOWR", 18, 42.20, 71.00, {2999}},
      {"GLID", 14, 42.30, 71.00, {}},
      {"ULTR", 17, 42.40, 71.00, {800}},
      {"HELI", 15, 42.01, 71.00, {40}},
      {"SEA", 13, 42.02, 71.00, {6000}},
      {"SHUT", 16, 42.03, 71.00, {7000}},  // closed
      {"BALN", 12, 42.04, 71.00, {}},
      {"VOR", 4, 42.05, 71.00, {}},
      {"FIX", 129, 42.06, 71.00, {}},
  });
  EXPECT_EQ(world.index().size(), 7u) << "land, heliport and seaplane fields only";
  AirportQuery q = at(41.9, 71.0);
  EXPECT_EQ(world.nearest(q), (std::vector<std::string>{"LAND", "MIL ", "TOWR", "GLID", "ULTR"}));
  q.kinds = AIRPORT_KIND_LAND | AIRPORT_KIND_HELI;
  EXPECT_EQ(world.nearest(q), (std::vector<std::string>{"LAND", "HELI", "MIL ", "TOWR", "GLID", "ULTR"}));
  q.kinds = AIRPORT_KIND_LAND | AIRPORT_KIND_WATER;
  EXPECT_EQ(world.nearest(q, 3), (std::vector<std::string>{"LAND", "SEA ", "MIL "}));
  // A land field needs a runway at least that long; one without runways never passes.
  q.kinds = AIRPORT_KIND_LAND;
  q.min_runway_ft = 3000;
  EXPECT_EQ(world.nearest(q), (std::vector<std::string>{"LAND", "MIL "}));
  q.min_runway_ft = 5201;
  EXPECT_EQ(world.nearest(q), (std::vector<std::string>{"MIL "}));
  q.min_runway_ft = 9001;
  EXPECT_TRUE(world.nearest(q).empty());

  const std::vector<NearbyAirport> first = world.index().nearest(at(41.9, 71.0), 1);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].longest_runway_ft, 5200);
  EXPECT_NEAR(first[0].dist_nm, haversine_nm(41.9, 71.0, 42.0, 71.0), 1e-6);
}

// Over the ocean: the nearest field 200 nm away across the 180 degree meridian, the
// others farther (on the equator a degree of longitude is 60 nm).
TEST(AirportIndex, OverWaterTheNearestIsFarAcrossTheDateLine) {
  const World world({
      {"EAST", 19, 0.0, 180.0 - 1.0 - 5.0 / 6.0, {4000}},  // 178 10 W: 3 1/3 degrees east
      {"WEST", 19, 0.0, -174.0, {4000}},                   // 174 E: 4.5 degrees west
      {"NRTH", 19, 5.0, -178.5, {4000}},                   // 5 degrees north
      {"OTHR", 19, -50.0, 10.0, {4000}},
  });
  const AirportQuery q = at(0.0, -178.5);  // 178 30 E
  const std::vector<NearbyAirport> got = world.index().nearest(q, 9);
  ASSERT_EQ(got.size(), 4u);
  const char* order[] = {"EAST", "WEST", "NRTH", "OTHR"};
  const double dist[] = {200.0, 270.0, 300.0, haversine_nm(0.0, -178.5, -50.0, 10.0)};
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_EQ(std::string(got[k].waypoint.ident, 4), order[k]);
    EXPECT_NEAR(got[k].dist_nm, dist[k], 0.01) << order[k];
  }
}

// Four fields exactly 60 nm away: wp.db order decides, also at the cut.
TEST(AirportIndex, EqualDistancesKeepDatabaseOrder) {
  const World world({
      {"DDDD", 19, 0.0, 1.0, {}},
      {"BBBB", 19, 1.0, 0.0, {}},
      {"CCCC", 19, 0.0, -1.0, {}},
      {"AAAA", 19, -1.0, 0.0, {}},
      {"FAR", 19, 3.0, 0.0, {}},
  });
  EXPECT_EQ(world.nearest(at(0, 0)), (std::vector<std::string>{"AAAA", "BBBB", "CCCC", "DDDD", "FAR "}));
  EXPECT_EQ(world.nearest(at(0, 0), 2), (std::vector<std::string>{"AAAA", "BBBB"}));
}

// Scattered fields over the whole earth, the poles and the date line included: the
// index finds what sorting every field by its haversine distance finds.
TEST(AirportIndex, AgreesWithSortingEveryField) {
  std::mt19937 random(21);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<Field> fields;
  std::vector<std::string> idents;
  constexpr int COUNT = 3000;
  idents.reserve(COUNT);
  for (int i = 0; i < COUNT; ++i) {
    char ident[8];
    std::snprintf(ident, sizeof ident, "R%04d", i);
    idents.emplace_back(ident);
    // Denser near a corner of the earth, so that cells of both kinds are searched.
    const double lat = i % 3 == 0 ? 40 + unit(random) * 2 : std::asin(2 * unit(random) - 1) * 57.29578;
    const double lon = i % 3 == 0 ? 179 + unit(random) * 2 : unit(random) * 360 - 180;
    fields.push_back({idents.back().c_str(), 19, lat, lon > 180 ? lon - 360 : lon, {}});
  }
  const World world(fields);
  for (int k = 0; k < 300; ++k) {
    const double lat = k % 2 ? 40 + unit(random) * 2 : std::asin(2 * unit(random) - 1) * 57.29578;
    const double lon = k % 2 ? 179.5 + unit(random) : unit(random) * 360 - 180;
    std::vector<std::pair<double, std::string>> all;
    for (const Field& f : fields)
      all.emplace_back(haversine_nm(lat, lon, static_cast<double>(std::lround(f.lat * UNITS)) / UNITS,
                                    static_cast<double>(std::lround(f.lon * UNITS)) / UNITS),
                       f.ident);
    std::partial_sort(all.begin(), all.begin() + 9, all.end());
    const std::vector<NearbyAirport> got = world.index().nearest(at(lat, lon), 9);
    ASSERT_EQ(got.size(), 9u);
    for (int n = 0; n < 9; ++n) {
      EXPECT_EQ(std::string(got[static_cast<std::size_t>(n)].waypoint.ident, 5), all[static_cast<std::size_t>(n)].second)
          << "query " << lat << " " << lon << " place " << n;
      EXPECT_NEAR(got[static_cast<std::size_t>(n)].dist_nm, all[static_cast<std::size_t>(n)].first,
                  1e-6 + all[static_cast<std::size_t>(n)].first * 1e-7);  // the program's radian
    }
  }
}

}  // namespace
