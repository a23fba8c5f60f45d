// The airspace alerts' check against an independent computation: inside or outside, and
// where along the track line the aircraft would enter, for circles, polygons, outlines
// with arcs and outlines that touch or cross the 180 degree meridian; alert.db from
// OpenAir to the program's areas; the limits read from their texts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "alert_file.h"
#include "app/program_state.h"
#include "map/airspace_alerts.h"
#include "map/alert_areas.h"
#include "map/alert_geometry.h"
#include "map/alert_limits.h"
#include "map/command_strip.h"
#include "nav/nav_state.h"
#include "nav/geodesy.h"
#include "openair_reader.h"
#include "support/program_run.h"

namespace {

constexpr double PI = std::numbers::pi;
constexpr double RAD = PI / 180.0;

// Positions as the tests write them: latitude north, longitude WEST positive, degrees.
struct Point {
  double lat, lon;
};

// The independent side: textbook spherical trigonometry on the same sphere.
double distance_nm(Point a, Point b) {
  const double dlat = (b.lat - a.lat) * RAD, dlon = (b.lon - a.lon) * RAD;
  const double h = std::pow(std::sin(dlat / 2), 2) + std::cos(a.lat * RAD) * std::cos(b.lat * RAD) * std::pow(std::sin(dlon / 2), 2);
  return 2 * std::asin(std::sqrt(h)) * NM_PER_RAD;
}
// Initial true bearing, radians (west-positive longitudes turned east-positive).
double bearing(Point a, Point b) {
  const double dlon = -(b.lon - a.lon) * RAD;
  return std::atan2(std::sin(dlon) * std::cos(b.lat * RAD),
                    std::cos(a.lat * RAD) * std::sin(b.lat * RAD) - std::sin(a.lat * RAD) * std::cos(b.lat * RAD) * std::cos(dlon));
}
Point destination(Point a, double track_deg, double nm) {
  const double d = nm / NM_PER_RAD, t = track_deg * RAD, lat = a.lat * RAD;
  const double lat2 = std::asin(std::sin(lat) * std::cos(d) + std::cos(lat) * std::sin(d) * std::cos(t));
  const double dlon = std::atan2(std::sin(t) * std::sin(d) * std::cos(lat), std::cos(d) - std::sin(lat) * std::sin(lat2));
  double lon = a.lon - dlon / RAD;
  lon = std::fmod(lon + 540.0, 360.0) - 180.0;
  return {lat2 / RAD, lon};
}
// The polygon winds once round a point inside it: the bearings to its corners turn by a
// whole circle (each step the short way, as a great-circle edge seen from outside it).
bool winds_round(Point p, const std::vector<Point>& corners) {
  double turn = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    double step = bearing(p, corners[(i + 1) % corners.size()]) - bearing(p, corners[i]);
    while (step > PI) step -= 2 * PI;
    while (step < -PI) step += 2 * PI;
    turn += step;
  }
  return std::fabs(turn) > PI;
}

struct Outline {
  std::vector<Point> corners;  // a polygon, or
  Point centre{};              // a circle when radius_nm > 0
  double radius_nm = 0;
  bool contains(Point p) const { return radius_nm > 0 ? distance_nm(p, centre) <= radius_nm : winds_round(p, corners); }
};

struct Expected {
  bool inside;
  double entry_nm;  // -1: no entry within the length
};
// By walking the track line in steps of 0.005 nm, then halving the step where it enters.
Expected walk(const Outline& o, Point from, double track, double length_nm) {
  if (o.contains(from)) return {true, -1};
  constexpr double STEP = 0.005;
  for (double s = STEP; s <= length_nm + 1e-9; s += STEP) {
    if (!o.contains(destination(from, track, std::min(s, length_nm)))) continue;
    double lo = s - STEP, hi = std::min(s, length_nm);
    for (int i = 0; i < 30; ++i) {
      const double mid = (lo + hi) / 2;
      (o.contains(destination(from, track, mid)) ? hi : lo) = mid;
    }
    return {false, hi};
  }
  return {false, -1};
}

AlertShape shape_of(const Outline& o) {
  AlertShape shape;
  if (o.radius_nm > 0) {
    EXPECT_TRUE(make_circle_shape(unit_vector(o.centre.lat, o.centre.lon), o.radius_nm, shape));
  } else {
    std::vector<Vec3> points;
    for (const Point& p : o.corners) points.push_back(unit_vector(p.lat, p.lon));
    EXPECT_TRUE(make_polygon_shape(points, shape));
  }
  return shape;
}

const Outline SQUARE{{{42.0, 71.0}, {42.0, 70.8}, {41.8, 70.8}, {41.8, 71.0}}};
const Outline CIRCLE{{}, {42.0, 71.0}, 4.3};
// A U open to the north: its notch is outside.
const Outline U_SHAPE{{{42.3, 71.3}, {42.3, 71.2}, {42.1, 71.2}, {42.1, 71.1}, {42.3, 71.1}, {42.3, 71.0},
                       {42.0, 71.0}, {42.0, 71.3}}};
// Against the meridian from the east, and across it.
const Outline TOUCHING_180{{{10.0, 180.0}, {10.0, -179.5}, {9.0, -179.5}, {9.0, 180.0}}};
const Outline ACROSS_180{{{10.0, -179.5}, {10.0, 179.5}, {9.0, 179.5}, {9.0, -179.5}}};
const Outline LARGE_CIRCLE_ON_180{{}, {-16.0, 180.0}, 60.0};

struct Case {
  const char* what;
  const Outline* outline;
  Point from;
  double track, length_nm;
};

const Case CASES[] = {
    {"circle, heading for its centre", &CIRCLE, {42.0, 71.2}, 90, 20},
    {"circle, inside", &CIRCLE, {42.03, 71.02}, 200, 4},
    {"circle, behind", &CIRCLE, {42.0, 71.2}, 270, 20},
    {"circle, passing by outside", &CIRCLE, {42.08, 71.2}, 90, 30},
    {"circle, a chord", &CIRCLE, {42.05, 71.2}, 95, 30},
    {"circle, out of reach", &CIRCLE, {42.0, 71.2}, 90, 4},
    {"circle, standing outside", &CIRCLE, {42.0, 71.2}, 90, 0},
    {"square, heading in", &SQUARE, {41.9, 71.3}, 90, 20},
    {"square, inside", &SQUARE, {41.9, 70.9}, 0, 20},
    {"square, diagonally through a corner's side", &SQUARE, {42.1, 71.1}, 135, 20},
    {"square, behind", &SQUARE, {41.9, 71.3}, 270, 20},
    {"square, alongside", &SQUARE, {42.05, 71.3}, 90, 30},
    {"U, in the notch", &U_SHAPE, {42.25, 71.15}, 0, 3},
    {"U, from the notch into an arm", &U_SHAPE, {42.25, 71.15}, 270, 10},
    {"U, across the open end", &U_SHAPE, {42.35, 71.4}, 90, 30},
    {"touching 180, inside at its edge", &TOUCHING_180, {9.5, -179.99}, 0, 5},
    {"touching 180, entering from the west", &TOUCHING_180, {9.5, 179.9}, 270, 20},
    {"touching 180, leaving it behind", &TOUCHING_180, {9.5, 179.9}, 90, 20},
    {"across 180, inside east of it", &ACROSS_180, {9.5, 179.8}, 45, 5},
    {"across 180, inside west of it", &ACROSS_180, {9.5, -179.8}, 45, 5},
    {"across 180, entering from the west", &ACROSS_180, {9.6, 179.0}, 270, 60},
    {"across 180, entering from the east", &ACROSS_180, {9.4, -179.0}, 90, 60},
    {"across 180, passing north of it", &ACROSS_180, {10.1, 179.0}, 270, 120},
    {"circle on 180, entering from the east", &LARGE_CIRCLE_ON_180, {-16.0, -177.0}, 90, 150},
};

TEST(AirspaceAlertGeometry, InsideAndEntryAgreeWithAnIndependentComputation) {
  for (const Case& c : CASES) {
    const Expected want = walk(*c.outline, c.from, c.track, c.length_nm);
    const ShapeHit got = check_shape(shape_of(*c.outline), make_track_probe(c.from.lat, c.from.lon, c.track, c.length_nm));
    EXPECT_EQ(got.inside, want.inside) << c.what;
    if (want.entry_nm < 0) {
      EXPECT_LT(got.entry_nm, 0) << c.what;
    } else {
      EXPECT_NEAR(got.entry_nm, want.entry_nm, 0.01) << c.what;
    }
  }
}

// The cases' answers themselves, so that a fault shared by both sides shows too.
TEST(AirspaceAlertGeometry, TheCasesMeanWhatTheySay) {
  EXPECT_NEAR(walk(CIRCLE, {42.0, 71.2}, 90, 20).entry_nm, distance_nm({42.0, 71.2}, {42.0, 71.0}) - 4.3, 0.01);
  EXPECT_NEAR(walk(TOUCHING_180, {9.5, 179.9}, 270, 20).entry_nm, 0.1 * 60 * std::cos(9.5 * RAD), 0.01);
  EXPECT_TRUE(walk(ACROSS_180, {9.5, 179.8}, 0, 1).inside);
  EXPECT_FALSE(walk(U_SHAPE, {42.25, 71.15}, 0, 1).inside);
}

// The check reaches the whole track line and nothing beyond it.
TEST(AirspaceAlertGeometry, AnEntryJustPastTheTrackLineIsNone) {
  const Expected want = walk(SQUARE, {41.9, 71.3}, 90, 20);
  ASSERT_GT(want.entry_nm, 0);
  const AlertShape shape = shape_of(SQUARE);
  EXPECT_LT(check_shape(shape, make_track_probe(41.9, 71.3, 90, want.entry_nm - 0.02)).entry_nm, 0);
  EXPECT_GT(check_shape(shape, make_track_probe(41.9, 71.3, 90, want.entry_nm + 0.02)).entry_nm, 0);
  EXPECT_TRUE(may_reach(shape, make_track_probe(41.9, 71.3, 90, want.entry_nm + 0.02)));
}

// ARC-TEST of the test world: a rectangle closed on its east side by a half circle of 5 nm
// round 42:15 N 71:10 W (clockwise from north to south), through crvdb's alert.db.
TEST(AirspaceAlertFile, ArcsAreResolvedCloseToTheArc) {
  const std::filesystem::path fixtures = std::filesystem::path(CRV_FIXTURES_DIR);
  std::vector<crvdb::OpenAirSpace> spaces;
  crvdb::Diagnostics d(nullptr);
  ASSERT_TRUE(crvdb::read_openair((fixtures / "airspace.txt").string(), spaces, d));
  ASSERT_EQ(load_alert_records(crvdb::alert_records(spaces, std::nullopt)), AlertFileState::LOADED);
  const AlertArea* arc = nullptr;
  for (const AlertArea& a : alert_areas())
    if (a.name == "R-0001 ARC-TEST") arc = &a;
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->cls, "R");
  EXPECT_EQ(arc->floor, "SFC");
  EXPECT_EQ(arc->ceiling, "FL180");

  const Point centre{42.25, 71.0 + 10.0 / 60};
  const Outline rectangle{{{42 + 20.0 / 60, 71 + 20.0 / 60}, {42 + 20.0 / 60, centre.lon}, {42 + 10.0 / 60, centre.lon},
                           {42 + 10.0 / 60, 71 + 20.0 / 60}}};
  struct TrueOutline {
    Outline rectangle;
    Point centre;
    bool contains(Point p) const {
      return rectangle.contains(p) || (p.lon <= centre.lon && distance_nm(p, centre) <= 5.0);
    }
  } truth{rectangle, centre};
  const struct {
    Point from;
    double track;
  } flights[] = {{{42.25, 71.0}, 270}, {{42.31, 71.02}, 250}, {{42.18, 71.05}, 300}, {{42.40, 71.05}, 200}};
  for (const auto& f : flights) {
    double want = -1;
    for (double s = 0.005; s <= 20; s += 0.005)
      if (truth.contains(destination(f.from, f.track, s))) {
        want = s;
        break;
      }
    ASSERT_GT(want, 0);
    const ShapeHit got = check_shape(arc->shape, make_track_probe(f.from.lat, f.from.lon, f.track, 20));
    EXPECT_FALSE(got.inside);
    // The chords lie at most 0.01 nm inside the arc.
    EXPECT_NEAR(got.entry_nm, want, 0.02 + 0.01 / std::sin(15 * RAD)) << f.from.lat << " " << f.track;
  }
  EXPECT_TRUE(check_shape(arc->shape, make_track_probe(42.25, 71.06, 0, 0)).inside);   // 4.7 nm east of 71:10
  EXPECT_FALSE(check_shape(arc->shape, make_track_probe(42.25, 71.05, 0, 0)).inside);  // 5.2 nm: beyond it
}

// Every airspace of the test world comes through with its texts as written; the circle
// stays a circle, the two blocks of the class B are two areas.
TEST(AirspaceAlertFile, TheTestWorldsAirspacesArriveWithTheirTexts) {
  std::vector<crvdb::OpenAirSpace> spaces;
  crvdb::Diagnostics d(nullptr);
  ASSERT_TRUE(crvdb::read_openair(std::string(CRV_FIXTURES_DIR) + "/airspace.txt", spaces, d));
  ASSERT_EQ(load_alert_records(crvdb::alert_records(spaces, crvdb::Region{41.5, -71.5, 42.5, -70.5})),
            AlertFileState::LOADED);
  std::vector<std::string> seen;
  for (const AlertArea& a : alert_areas()) seen.push_back(a.cls + " " + a.name + " " + a.floor + "-" + a.ceiling);
  const std::vector<std::string> want = {
      "D CIRCLE-TEST SFC-2500 FT MSL",          "R R-0001 ARC-TEST SFC-FL180",
      "C DB-ARC-TEST 1200FT-4000 FT MSL",       "Q POLYGON-TEST 500 FT AGL-6500MSL",
      "B BOSTON-CLASS-B-TEST SFC-7000",         "B BOSTON-CLASS-B-TEST 2000-7000",
      "R MALFORMED-LINES-TEST -",
  };
  EXPECT_EQ(seen, want);
  EXPECT_TRUE(alert_areas()[0].shape.circle);
  EXPECT_NEAR(std::acos(alert_areas()[0].shape.cos_radius) * NM_PER_RAD, 4.3, 1e-3);
}

// Records out of order, a point count past the end, or an outline of two points: the file
// is damaged and nothing of it is used.
TEST(AirspaceAlertFile, ADamagedFileGivesNoAreas) {
  std::vector<crvdb::OpenAirSpace> spaces;
  crvdb::Diagnostics d(nullptr);
  ASSERT_TRUE(crvdb::read_openair(std::string(CRV_FIXTURES_DIR) + "/airspace.txt", spaces, d));
  const std::vector<AlertRecord> good = crvdb::alert_records(spaces, std::nullopt);
  ASSERT_GT(good.size(), 6u);
  std::vector<std::vector<AlertRecord>> damaged(4, good);
  std::swap(damaged[0][1], damaged[0][2]);  // limits before the name
  damaged[1][0].point_count = 60000;        // more points than follow
  damaged[2].pop_back();                    // the last points cut off
  damaged[3][0].shape = 'X';
  for (const auto& records : damaged) {
    EXPECT_EQ(load_alert_records(records), AlertFileState::DAMAGED);
    EXPECT_TRUE(alert_areas().empty());
  }
  EXPECT_EQ(load_alert_records(good), AlertFileState::LOADED);
  const std::size_t all = alert_areas().size();
  EXPECT_EQ(load_alert_records({}), AlertFileState::LOADED);
  // A circle of no radius is left out alone.
  std::vector<AlertRecord> flat = good;
  ASSERT_EQ(flat[0].shape, ALERT_CIRCLE);
  flat[0].radius = 0;
  EXPECT_EQ(load_alert_records(flat), AlertFileState::LOADED);
  EXPECT_EQ(alert_areas().size(), all - 1);
}

// An outline across the 180 degree meridian, which sua.db leaves out, is kept in alert.db
// for a region on either side of the meridian (or across it), and checked where it is.
TEST(AirspaceAlertFile, AnOutlineAcrossTheMeridianIsKept) {
  TempDir dir;
  write_file(dir / "a.txt",
             "AC R\nAN R-180\nAL SFC\nAH UNL\nDP 10:00:00 N 179:30:00 E\nDP 10:00:00 N 179:30:00 W\n"
             "DP 09:00:00 N 179:30:00 W\nDP 09:00:00 N 179:30:00 E\n");
  std::vector<crvdb::OpenAirSpace> spaces;
  crvdb::Diagnostics d(nullptr);
  ASSERT_TRUE(crvdb::read_openair((dir / "a.txt").string(), spaces, d));
  const struct {
    crvdb::Region region;
    std::size_t kept;
  } regions[] = {{{8, 179, 11, -179}, 1}, {{8, 170, 11, 179.6}, 1}, {{8, -179.6, 11, -170}, 1}, {{8, 0, 11, 10}, 0},
                 {{8, 170, 11, 179.4}, 0}};
  for (const auto& r : regions) {
    ASSERT_EQ(load_alert_records(crvdb::alert_records(spaces, r.region)), AlertFileState::LOADED);
    EXPECT_EQ(alert_areas().size(), r.kept) << r.region.west << " " << r.region.east;
  }
  ASSERT_EQ(load_alert_records(crvdb::alert_records(spaces, std::nullopt)), AlertFileState::LOADED);
  ASSERT_EQ(alert_areas().size(), 1u);
  const AlertShape& shape = alert_areas()[0].shape;
  EXPECT_TRUE(check_shape(shape, make_track_probe(9.5, -179.9, 0, 0)).inside);  // 179.9 E
  EXPECT_TRUE(check_shape(shape, make_track_probe(9.5, 179.9, 0, 0)).inside);   // 179.9 W
  EXPECT_FALSE(check_shape(shape, make_track_probe(9.5, 179.0, 0, 0)).inside);
  std::vector<std::uint32_t> near;
  alert_areas_near(9.5, 179.99, 1.0, near);
  EXPECT_EQ(near.size(), 1u);
  alert_areas_near(9.5, -179.99, 1.0, near);
  EXPECT_EQ(near.size(), 1u);
}

// The popup's kind comes from the class, or from AC's ICAO class where AY gave a type
// that does not alert; classes such as E and gliding sectors do not alert at all.
TEST(AirspaceAlertFile, TheKindIsTheClassOrTheIcaoClassBehindAType) {
  TempDir dir;
  write_file(dir / "a.txt",
             "AC D\nAY TMA\nAN SOMEWHERE TMA\nAL 1500ft\nAH FL95\nV X=47:00:00 N 008:00:00 E\nDC 5\n"
             "AC E\nAN EVERYWHERE E\nAL 2500ft\nAH FL95\nV X=47:00:00 N 008:00:00 E\nDC 8\n"
             "AC GSEC\nAN GLIDING\nAL SFC\nAH FL95\nV X=47:00:00 N 008:00:00 E\nDC 8\n");
  std::vector<crvdb::OpenAirSpace> spaces;
  crvdb::Diagnostics d(nullptr);
  ASSERT_TRUE(crvdb::read_openair((dir / "a.txt").string(), spaces, d));
  ASSERT_EQ(load_alert_records(crvdb::alert_records(spaces, std::nullopt)), AlertFileState::LOADED);
  ASSERT_EQ(alert_areas().size(), 3u);
  EXPECT_EQ(alert_areas()[0].cls, "TMA");
  EXPECT_EQ(alert_areas()[0].icao_cls, "D");
  EXPECT_EQ(alert_areas()[1].icao_cls, "");

  reset_airspace_alerts();
  set_alert_minutes(2);
  op_mode = DEMO;
  nav_state.lat = 47.0;
  nav_state.lon = -8.0;
  nav_state.track = 0;
  nav_state.ground_speed = 0;
  check_airspace_alerts();
  const AirspaceAlertView view = airspace_alert_view();
  ASSERT_TRUE(view.shown);
  EXPECT_EQ(view.lines[0], "INSIDE CLASS D");
  EXPECT_EQ(view.lines[1], "SOMEWHERE TMA");
  EXPECT_EQ(view.lines[2], "1500FT-FL95");
  // Acknowledged, nothing else alerts here.
  acknowledge_key = true;
  check_airspace_alerts();
  EXPECT_FALSE(airspace_alert_view().shown);
}

TEST(AirspaceAlertLimits, TheTextsOfOpenAirFiles) {
  const struct {
    const char* text;
    AltitudeLimit::Kind kind;
    double feet;
  } cases[] = {
      {"SFC", AltitudeLimit::SURFACE, 0},      {"GND", AltitudeLimit::SURFACE, 0},
      {"FL180", AltitudeLimit::MSL, 18000},    {"FL 95", AltitudeLimit::MSL, 9500},
      {"4500MSL", AltitudeLimit::MSL, 4500},   {"2500 ft MSL", AltitudeLimit::MSL, 2500},
      {"7000", AltitudeLimit::MSL, 7000},      {"500 ft AGL", AltitudeLimit::AGL, 500},
      {"1000 m", AltitudeLimit::MSL, 3280.84}, {"0 AGL", AltitudeLimit::SURFACE, 0},
      {"UNL", AltitudeLimit::UNLIMITED, 0},    {"UNLIMITED", AltitudeLimit::UNLIMITED, 0},
      {"", AltitudeLimit::UNKNOWN, 0},         {"NOTAM", AltitudeLimit::UNKNOWN, 0},
  };
  for (const auto& c : cases) {
    const AltitudeLimit l = parse_altitude_limit(c.text);
    EXPECT_EQ(l.kind, c.kind) << c.text;
    EXPECT_NEAR(l.feet, c.feet, 0.01) << c.text;
  }
  const AltitudeLimit sfc = parse_altitude_limit("SFC"), fl180 = parse_altitude_limit("FL180");
  const AltitudeLimit agl = parse_altitude_limit("1500 AGL"), unknown = parse_altitude_limit("?");
  EXPECT_TRUE(within_limits(sfc, fl180, 17999));
  EXPECT_FALSE(within_limits(sfc, fl180, 18001));
  EXPECT_FALSE(within_limits(agl, fl180, 1400));  // below 1500 ft above any ground
  EXPECT_TRUE(within_limits(agl, fl180, 1600));   // the ground is not known
  EXPECT_TRUE(within_limits(sfc, agl, 9000));
  EXPECT_TRUE(within_limits(unknown, unknown, 50000));
}

}  // namespace
