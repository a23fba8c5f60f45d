// Where the map puts features and airspace placed from a reference point (a cell's corner,
// an airspace's origin), against great-circle positions worked out here from the aircraft:
// at small scales, wherever the aircraft stands and whatever its track, on every screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/settings.h"
#include "db/map_cells.h"
#include "map/airspace.h"
#include "map/declutter.h"
#include "map/display_state.h"
#include "map/gfx/gfx.h"
#include "map/map_data.h"
#include "map/map_files.h"
#include "map/map_view.h"
#include "nav/nav_state.h"
#include "nav/targets.h"
#include "plan/flight_plan.h"
#include "platform/text_trace.h"
#include "support/every_machine.h"
#include "map/track_up_earth.h"

namespace {

using namespace track_up_earth;

// The corner a point's cell places it from: the half degrees toward the equator and the
// prime meridian.
Geo cell_corner(Geo p) { return {std::trunc(p.lat * 2) / 2, std::trunc(p.lon_west * 2) / 2}; }

// Where each screen draws a label from its point.
struct Labels {
  std::string program;
  int beside_cols;    // an intersection's label right of its symbol
  int below_rows;     // an airport's label below its symbol, centred at 3 columns a character
  int sua_anchor_cols, sua_line_rows;  // an airspace label's first line left of and above its point
};
const Labels LABELS[] = {
    {"crv100", 12, 10, 8, 4},
    {"crv95", 10, 8, 6, 3},
    {"crvpc", 12, 10, 8, 4},
};

// ---- The fixture: features in three cells (Seattle, Fairbanks, Sydney), near their
// corners and across the cell from them.

struct Feature {
  const char* ident;
  std::uint8_t type;
  Geo where;
};
const Feature FEATURES[] = {
    {"KSEA ", 19, {47.4490, 122.3093}}, {"SEAFX", 129, {47.4300, 122.2800}}, {"TUKWI", 129, {47.4700, 122.2700}},
    {"FARNE", 129, {47.4900, 122.4900}}, {"NEARC", 129, {47.0200, 122.0100}}, {"MIDLE", 129, {47.2500, 122.2500}},
    {"NORTH", 129, {47.4700, 122.0200}}, {"WESTT", 129, {47.0300, 122.4700}}, {"PAFA ", 18, {64.8154, 147.8560}},
    {"FAIRB", 129, {64.8400, 147.8000}}, {"POLAR", 129, {64.9900, 147.9900}}, {"YSSY ", 18, {-33.9461, -151.1772}},
    {"BOTNY", 129, {-33.9700, -151.2000}}, {"SOUTE", 129, {-33.9900, -151.4900}},
};

// A feature's record: distance and bearing from its corner, rounded to the file's units.
MapRecord record_of(const Feature& f) {
  double dist = 0;
  double brg = 0;
  inverse(cell_corner(f.where), f.where, dist, brg);
  if (brg < 0) brg += 360;
  const long tenths = std::lround(brg * 10) % 3600;
  return map_record(f.type, f.ident, static_cast<std::uint16_t>(std::lround(dist * 100)),
                    static_cast<std::int16_t>(tenths));
}

// Where the record puts the feature on the earth.
Geo record_position(const Feature& f) {
  const MapRecord r = record_of(f);
  return destination(cell_corner(f.where), r.brg / 10.0, r.dist / 100.0);
}

struct Drawn {
  std::string text;
  int row, col;
};
std::vector<Drawn> drawn;
void record_text(const pal::TextTrace& t) {
  std::string text(reinterpret_cast<const char*>(t.text), static_cast<std::size_t>(t.length));
  drawn.push_back({text, t.row, t.col});
}

class MapPlacement : public EveryMachineTest {
 protected:
  void SetUp() override {
    EveryMachineTest::SetUp();
    screen_ = map_screen(GetParam()->program);
    for (const Labels& l : LABELS)
      if (l.program == GetParam()->program) labels_ = l;
    settings = SettingsRecord{};
    settings.aspect_ratio = screen_.aspect;
    settings.declutter = declutter_bit::AIRPORT | declutter_bit::AIRPORT_IDENT | declutter_bit::SUA;
    ref_line.ref_type = ' ';
    flight_plan.count = 0;
    active_leg = ActiveLeg{};
    info_waypoint = InfoWaypoint{};
    vnav_target = VnavTarget{};
    gfx_set_clip(gfx_map_window());
    drawn.clear();
    pal::set_text_trace_listener(record_text);
  }
  void TearDown() override {
    pal::set_text_trace_listener(nullptr);
    map_buffers_init(-1);
    sua_buffers(-1, -1);
    release_held_files();
    EveryMachineTest::TearDown();
  }
  // geo.db and map.db of the fixture's features, a cell for each corner.
  void write_cells() {
    struct Placed {
      std::uint32_t key;
      MapRecord record;
    };
    std::vector<Placed> placed;
    for (const Feature& f : FEATURES)
      placed.push_back({cell_key(lat_cell_of(static_cast<std::int32_t>(std::lround(f.where.lat * 36000))),
                                 lon_cell_of(static_cast<std::int32_t>(std::lround(f.where.lon_west * 36000)))),
                        record_of(f)});
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.key < b.key; });
    std::vector<GeoRecord> cells;
    std::vector<MapRecord> records;
    for (const Placed& p : placed) {
      if (cells.empty() || cells.back().key != p.key)
        cells.push_back({p.key, 0, static_cast<std::uint16_t>(records.size())});
      ++cells.back().count;
      records.push_back(p.record);
    }
    hold_file(db_files.geo, dir_ / "geo.db", record_bytes(cells));
    hold_file(db_files.map, dir_ / "map.db", record_bytes(records));
    map_buffers_init(MAP_RECORD_CAPACITY);
  }
  void fly(Geo aircraft, double track) {
    nav_state = NavState{};
    nav_state.lat = aircraft.lat;
    nav_state.lon = aircraft.lon_west;
    nav_state.track = track;
    nav_state.map_track = track;  // moving: the map is up the track
    compute_view_box();
    drawn.clear();
  }
  // The symbol's point of a feature from where its label was drawn.
  Point symbol_point(const Feature& f, const Drawn& label) const {
    if (f.type == 129) return {static_cast<double>(label.row), static_cast<double>(label.col - labels_.beside_cols)};
    return {static_cast<double>(label.row - labels_.below_rows), label.col + 3.0 * static_cast<double>(label.text.size())};
  }
  bool inside_window(Point p, int margin) const {
    return p.row >= 1 + margin && p.row <= screen_.last_row - margin && p.col >= 1 + margin &&
           p.col <= screen_.last_col - margin;
  }
  MapScreen screen_{};
  Labels labels_{};
  TempDir dir_;
};

// The feature whose ident a label shows (the ident up to its first blank).
const Feature* feature_named(const std::string& label) {
  for (const Feature& f : FEATURES) {
    const std::string ident(f.ident, 5);
    if (ident.substr(0, ident.find(' ')) == label) return &f;
  }
  return nullptr;
}

const double TRACKS[] = {0.0, 63.4, 180.0, 291.7};

// Every feature drawn at 5 nm within a pixel of where its record puts it on the earth,
// seen from the aircraft: near the cell's corner, across the cell from it (where the
// meridians have converged most), north and south of the equator, east and west.
TEST_P(MapPlacement, FeaturesAreDrawnWhereTheirRecordsPutThem) {
  write_cells();
  set_scale(5);
  const Geo aircraft_positions[] = {{47.4490, 122.3093}, {47.4700, 122.4600}, {47.2600, 122.2700}, {47.0500, 122.4400},
                                    {47.4500, 122.0500}, {47.0300, 122.0300}, {64.8154, 147.8560}, {64.9700, 147.9500},
                                    {-33.9461, -151.1772}, {-33.9700, -151.4500}};
  int compared = 0;
  for (const Geo aircraft : aircraft_positions)
    for (const double track : TRACKS) {
      fly(aircraft, track);
      map_data_pass(screen_.row0, screen_.col0, aircraft.lat, aircraft.lon_west, track, 0);
      const std::string where = "aircraft at " + std::to_string(aircraft.lat) + ", " +
                                std::to_string(aircraft.lon_west) + " on " + std::to_string(track);
      for (const Feature& f : FEATURES) {
        const Point expected = projected(screen_, 5, aircraft, track, record_position(f));
        const Drawn* label = nullptr;
        for (const Drawn& d : drawn)
          if (feature_named(d.text) == &f) label = &d;
        if (!label) {
          EXPECT_FALSE(inside_window(expected, 15)) << f.ident << " is not drawn; " << where;
          continue;
        }
        const Point actual = symbol_point(f, *label);
        ++compared;
        EXPECT_NEAR(actual.row, expected.row, 1.01) << f.ident << " row; " << where;
        EXPECT_NEAR(actual.col, expected.col, 1.01) << f.ident << " column; " << where;
      }
    }
  EXPECT_GE(compared, 40) << "features drawn in all";
}

// Standing on an airport, the aircraft sees the airport's symbol under its own point
// whatever its track, as near as the record's hundredth of a mile and tenth of a degree
// from the corner allow.
TEST_P(MapPlacement, AnAircraftOnAnAirportSeesItUnderItself) {
  write_cells();
  set_scale(5);
  const double horizontal_px_per_nm = screen_.window_rows / 5.0 / screen_.aspect;
  for (const char* ident : {"KSEA ", "PAFA ", "YSSY "}) {
    const Feature& airport = *feature_named(std::string(ident, 4));
    double from_corner = 0;
    double brg = 0;
    inverse(cell_corner(airport.where), airport.where, from_corner, brg);
    const double precision_nm = 0.005 + from_corner * 0.05 * RADIAN;
    for (const double track : {0.0, 90.0, 137.5, 225.0, 301.2}) {
      fly(airport.where, track);
      map_data_pass(screen_.row0, screen_.col0, airport.where.lat, airport.where.lon_west, track, 0);
      const Drawn* label = nullptr;
      for (const Drawn& d : drawn)
        if (feature_named(d.text) == &airport) label = &d;
      ASSERT_NE(label, nullptr) << ident << " on " << track;
      const Point p = symbol_point(airport, *label);
      EXPECT_LE(std::fabs(p.col - screen_.col0), precision_nm * horizontal_px_per_nm + 1)
          << ident << " column " << p.col << " on " << track;
      EXPECT_LE(std::fabs(p.row - screen_.row0), precision_nm * horizontal_px_per_nm * screen_.aspect + 1)
          << ident << " row " << p.row << " on " << track;
    }
  }
}

// Airspace is placed from its origin as features are from their corner: at 10 nm its
// labels lie within a pixel of where their offsets put them, seen from aircraft across the
// airspace from its origin.
TEST_P(MapPlacement, AirspaceLabelsAreDrawnWhereTheirOffsetsPutThem) {
  const Geo origin{47.25, 122.25};  // held exactly as the header's floats
  SuaHeader header = sua_header("R0001", 1, 3);
  header.origin_lat = static_cast<float>(origin.lat);
  header.origin_lon = static_cast<float>(origin.lon_west);
  struct Label {
    const char* text;
    std::uint16_t dist;
    std::int16_t brg;
  };
  const Label labels[] = {{"NE", 2500, 450}, {"WEST", 3000, 2700}, {"SOUTH", 1500, 1800}};
  std::vector<SuaElement> elements;
  for (const Label& l : labels) {
    SuaElement e = sua_element('I', l.text);
    e.dist = l.dist;
    e.brg = l.brg;
    elements.push_back(e);
  }
  hold_file(db_files.sua, dir_ / "sua.db", record_bytes(std::vector<SuaHeader>{header}));
  hold_file(db_files.ele, dir_ / "ele.db", record_bytes(elements));
  sua_buffers(50, 350);
  set_scale(10);
  sua_load("R0001", nullptr);
  for (const Label& l : labels) {
    const Geo at = destination(origin, l.brg / 10.0, l.dist / 100.0);
    for (const double track : TRACKS) {
      const Geo aircraft = destination(at, track + 200, 2);  // the label about 2 nm ahead
      fly(aircraft, track);
      draw_sua(screen_.row0, screen_.col0, aircraft.lat, aircraft.lon_west, track, 0);
      const Point expected = projected(screen_, 10, aircraft, track, at);
      const Drawn* label = nullptr;
      for (const Drawn& d : drawn)
        if (d.text == l.text) label = &d;
      ASSERT_NE(label, nullptr) << l.text << " on " << track;
      EXPECT_NEAR(label->row + labels_.sua_line_rows, expected.row, 1.01) << l.text << " row on " << track;
      EXPECT_NEAR(label->col + labels_.sua_anchor_cols, expected.col, 1.01) << l.text << " column on " << track;
    }
  }
}

INSTANTIATE_EVERY_MACHINE(MapPlacement);

}  // namespace
