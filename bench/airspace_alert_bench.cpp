// The airspace alerts' check of one navigation cycle (check_airspace_alerts) with 50
// airspaces within 30 nm of the aircraft and 2,000 more over the surrounding 20 by 20
// degrees: cruising (120 kt, 2 minutes ahead), the longest track line (250 kt, 10
// minutes, reaching all 50), and inside 50 nested outlines at once. The floor: one
// great-circle distance to each of the 50 (gc_dist_brg), the least a check could do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "app/program_state.h"
#include "db/fields.h"
#include "map/airspace_alerts.h"
#include "map/alert_areas.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"

namespace {

constexpr double AIRCRAFT_LAT = 47.5, AIRCRAFT_LON = 122.3;  // west positive
constexpr int IN_VIEW = 50;

struct Centre {
  double lat, lon;
};

void add_texts(std::vector<AlertRecord>& out, std::uint8_t shape, std::size_t points, double radius_nm,
               const char* cls) {
  AlertRecord head;
  head.kind = ALERT_SPACE;
  head.shape = shape;
  head.point_count = static_cast<std::uint16_t>(points);
  head.radius = static_cast<std::uint32_t>(radius_nm * 1000);
  set_padded(head.cls, cls);
  out.push_back(head);
  AlertRecord name;
  name.kind = ALERT_NAME;
  set_padded(name.name, "BENCH AREA");
  out.push_back(name);
  AlertRecord limits;
  limits.kind = ALERT_LIMITS;
  set_padded(limits.floor, "SFC");
  set_padded(limits.ceiling, "FL180");
  out.push_back(limits);
}

void add_points(std::vector<AlertRecord>& out, const std::vector<Centre>& points) {
  for (std::size_t i = 0; i < points.size(); i += AlertRecord::POINTS_PER_RECORD) {
    AlertRecord r;
    r.kind = ALERT_POINTS;
    for (std::size_t k = 0; k < AlertRecord::POINTS_PER_RECORD && i + k < points.size(); ++k) {
      r.lat[k] = to_db_units(points[i + k].lat);
      r.lon[k] = to_db_units(points[i + k].lon);
    }
    out.push_back(r);
  }
}

// A ragged ring of `count` points round the centre, `radius_nm` on average.
void add_polygon(std::vector<AlertRecord>& out, Centre c, double radius_nm, int count, std::mt19937& random) {
  std::uniform_real_distribution<double> wobble(0.7, 1.0);
  std::vector<Centre> points;
  for (int i = 0; i < count; ++i) {
    const double a = 2 * std::numbers::pi * i / count, r = radius_nm * wobble(random) / 60.0;
    points.push_back({c.lat + r * std::cos(a), c.lon - r * std::sin(a) / std::cos(c.lat * std::numbers::pi / 180)});
  }
  add_texts(out, ALERT_POLYGON, points.size(), 0, "R");
  add_points(out, points);
}

void add_circle(std::vector<AlertRecord>& out, Centre c, double radius_nm) {
  add_texts(out, ALERT_CIRCLE, 1, radius_nm, "D");
  add_points(out, {c});
}

std::vector<Centre> in_view;

// 30 polygons of 20 to 60 points, 10 outlines of 120 (arcs resolved), 10 circles within 30
// nm; or 50 outlines of 60 points round the aircraft, 2 to 20 nm across.
void load_world(bool nested) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> near(-0.45, 0.45), far(-10, 10);
  std::uniform_int_distribution<int> points(20, 60);
  std::vector<AlertRecord> records;
  in_view.clear();
  for (int i = 0; i < IN_VIEW; ++i) {
    const Centre c = nested ? Centre{AIRCRAFT_LAT, AIRCRAFT_LON}
                            : Centre{AIRCRAFT_LAT + near(random), AIRCRAFT_LON + near(random) / 0.67};
    in_view.push_back(c);
    if (nested)
      add_polygon(records, c, 2.0 + i * 0.4, 60, random);
    else if (i < 30)
      add_polygon(records, c, 3 + i % 5, points(random), random);
    else if (i < 40)
      add_polygon(records, c, 5, 120, random);
    else
      add_circle(records, c, 4.3);
  }
  for (int i = 0; i < 2000; ++i) {
    Centre c{AIRCRAFT_LAT + far(random), AIRCRAFT_LON + far(random)};
    if (std::fabs(c.lat - AIRCRAFT_LAT) < 1.5 && std::fabs(c.lon - AIRCRAFT_LON) < 2.2) c.lat += 3;
    add_polygon(records, c, 5, points(random), random);
  }
  load_alert_records(records);
}

void fly(double speed_kt, double minutes) {
  op_mode = DEMO;
  nav_state.lat = AIRCRAFT_LAT;
  nav_state.lon = AIRCRAFT_LON;
  nav_state.track = 63;
  nav_state.ground_speed = speed_kt;
  set_alert_minutes(minutes);
}

void BM_AlertCheck_Cruise(benchmark::State& state) {
  load_world(false);
  fly(120, 2);
  for (auto _ : state) {
    check_airspace_alerts();
    benchmark::DoNotOptimize(airspace_alert_view().shown);
  }
  state.counters["alert"] = airspace_alert_view().shown ? 1 : 0;
}
BENCHMARK(BM_AlertCheck_Cruise);

void BM_AlertCheck_LongestLine(benchmark::State& state) {
  load_world(false);
  fly(250, 10);
  for (auto _ : state) {
    check_airspace_alerts();
    benchmark::DoNotOptimize(airspace_alert_view().shown);
  }
  state.counters["alert"] = airspace_alert_view().shown ? 1 : 0;
}
BENCHMARK(BM_AlertCheck_LongestLine);

void BM_AlertCheck_InsideFiftyNested(benchmark::State& state) {
  load_world(true);
  fly(120, 2);
  for (auto _ : state) {
    check_airspace_alerts();
    benchmark::DoNotOptimize(airspace_alert_view().shown);
  }
  state.counters["alert"] = airspace_alert_view().shown ? 1 : 0;
}
BENCHMARK(BM_AlertCheck_InsideFiftyNested);

void BM_Floor_FiftyDistances(benchmark::State& state) {
  load_world(false);
  for (auto _ : state) {
    double total = 0;
    for (const Centre& c : in_view) {
      double d = 0, b = 0;
      gc_dist_brg(AIRCRAFT_LAT, AIRCRAFT_LON, c.lat, c.lon, d, b, NO_DISTANCE_LIMIT_NM);
      total += d;
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_Floor_FiftyDistances);

}  // namespace

BENCHMARK_MAIN();
