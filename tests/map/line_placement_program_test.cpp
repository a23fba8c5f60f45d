// Lines drawn from a point along a bearing true at that point, in the running programs:
// the selected course through the TO waypoint, an approach's outbound course, runway
// centre lines from either end and an ILS course, each reaching the aircraft from a
// point 25 to 30 nm east or west of it at 64.5 degrees north, where the meridians have
// converged by a degree. Near the aircraft every line lies within two pixels of the
// great circle worked out here, whatever the track.
//
// The world is built by crvdb from files written here: the aircraft stands on the fix
// HOME; EASTF lies 30 nm east of it; EAPT 25 nm east has runway 09/27 with an ILS to 09
// whose localizer stands beyond the 27 end; WAPT 28 nm west has runway 09/27.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/settings.h"
#include "db/records.h"
#include "map/map_program.h"
#include "map/track_up_earth.h"
#include "support/every_machine.h"

namespace {

namespace fs = std::filesystem;
using namespace track_up_earth;

constexpr Geo HOME{64.5, 147.0};
constexpr Geo EASTF{64.53903127, 145.84128994};
constexpr Geo EAPT_09{64.48228807, 146.03333681};  // the runway's ends
constexpr Geo EAPT_27{64.48102386, 145.97537949};
constexpr Geo WAPT_09{64.50416029, 148.08403550};
constexpr Geo WAPT_27{64.50413945, 148.02595619};
constexpr Geo EAPT_LOCALIZER{64.48085662, 145.96765190};
constexpr double SCALE_NM = 5;

// " lat lon" as X-Plane writes them, east positive.
std::string position(Geo g) {
  char text[48];
  std::snprintf(text, sizeof text, "%.8f %.8f", g.lat, -g.lon_west);
  return text;
}

const fs::path& world_database() {
  static const TempDir world;
  static const fs::path database = [] {
    const std::string version = " Version - line placement test world. Not for navigation.\n\n";
    write_file(world / "fix.dat", "I\n600" + version + " " + position(HOME) + " HOME\n " + position(EASTF) +
                                      " EASTF\n99\n");
    const std::string runway = "100 45.00 1 0 0.25 0 2 0 09 ";
    const std::string end = " 0.00 0.00 1 0 0 0 ";
    write_file(world / "apt.dat", "I\n1000" + version + "1    400 1 0 EAPT East Runway Test\n" + runway +
                                      position(EAPT_09) + end + "27 " + position(EAPT_27) + end +
                                      "\n1    400 1 0 WAPT West Runway Test\n" + runway + position(WAPT_09) +
                                      end + "27 " + position(WAPT_27) + end + "\n\n99\n");
    write_file(world / "nav.dat", "I\n810" + version + "4  " + position(EAPT_LOCALIZER) +
                                      "    400 10970  18   92.926 IEAP EAPT 09 ILS-cat-I\n99\n");
    build_database(world.path(), "63.5,-149,65.5,-145", world / "db");
    return world / "db";
  }();
  return database;
}

// The records of one of the world's files.
template <typename Record>
std::vector<Record> records_of(const std::string& name) {
  const std::string bytes = read_file(world_database() / name);
  std::vector<Record> records(bytes.size() / Record::SIZE);
  for (std::size_t k = 0; k < records.size(); ++k)
    decode_record(reinterpret_cast<const std::uint8_t*>(bytes.data()) + k * Record::SIZE, records[k]);
  return records;
}

Geo from_db(std::int32_t lat, std::int32_t lon) { return {lat / 36000.0, lon / 36000.0}; }

// The stored runway whose threshold is `end`.
RunwayRecord runway_at(Geo end) {
  for (const RunwayRecord& r : records_of<RunwayRecord>("rwy.db")) {
    const Geo t = from_db(r.lat, r.lon);
    if (std::fabs(t.lat - end.lat) < 0.001 && std::fabs(t.lon_west - end.lon_west) < 0.001) return r;
  }
  ADD_FAILURE() << "no runway at " << position(end);
  return {};
}

// A great circle: the point a line is drawn from and its true bearing there.
struct Circle {
  Geo from;
  double brg_deg;
};

// The column at which the circle, seen from the aircraft, crosses `row`; NaN where it
// does not within 45 nm of its point.
double column_at(const MapScreen& s, Geo aircraft, double track, const Circle& c, int row) {
  constexpr double STEP_NM = 0.02;
  Point before = projected(s, SCALE_NM, aircraft, track, destination(c.from, c.brg_deg + 180, 45));
  for (double along = -45 + STEP_NM; along <= 45; along += STEP_NM) {
    const Point p = along < 0 ? projected(s, SCALE_NM, aircraft, track, destination(c.from, c.brg_deg + 180, -along))
                              : projected(s, SCALE_NM, aircraft, track, destination(c.from, c.brg_deg, along));
    if ((before.row - row) * (p.row - row) <= 0 && before.row != p.row)
      return before.col + (p.col - before.col) * (row - before.row) / (p.row - before.row);
    before = p;
  }
  return std::nan("");
}

class LinePlacementProgram : public EveryMachineTest {};

TEST_P(LinePlacementProgram, LinesFromAFarPointReachTheAircraftWhereTheyAreOnTheEarth) {
  const RunwayRecord east = runway_at(EAPT_09);
  const RunwayRecord west = runway_at(WAPT_09);
  const std::vector<IlsRecord> ils = records_of<IlsRecord>("ils.db");
  ASSERT_EQ(ils.size(), 1u);
  struct Case {
    const char* name;
    std::string keys;  // at the ":" prompt
    Circle line;
  };
  const Case cases[] = {
      {"selected course through EASTF", "CREASTF{Enter}{wait 0.3}266{Enter}", {EASTF, 266}},
      {"approach to EASTF outbound",
       "C{Enter}{wait 0.3}RAEASTF{Enter}{wait 0.3}5{Enter}{wait 0.3}86{Enter}{wait 0.3}R{Enter}", {EASTF, 266}},
      {"EAPT runway 09 centre line",
       "RREAPT{Enter}{wait 0.3}09{Enter}",
       {from_db(east.lat, east.lon), east.heading + 180.0}},
      {"WAPT runway 27 centre line", "RRWAPT{Enter}{wait 0.3}27{Enter}",
       {from_db(west.lat, west.lon), static_cast<double>(west.heading)}},
      {"EAPT ILS 09 course", "RIEAPT{Enter}{wait 0.3}09{Enter}",
       {from_db(ils[0].lat, ils[0].lon), ils[0].course + 180.0}},
  };
  const double tracks[] = {70, 110};
  MapProgram p(world_database());
  p.settings_at(settings_offset::DECLUTTER, std::string("\x00\x10", 2));  // target only
  p.settings_at(settings_offset::MAP_SCALE, "  5");
  p.settings_at(settings_offset::SHOW_DECLUTTER, "N");
  p.settings_at(settings_offset::SHOW_REFLINE, "N");
  p.settings_at(settings_offset::FAST_TRACK, "N");
  std::string script = MapProgram::demo_keys("HOME", "70", "0") + "{wait 2}";
  for (const Case& c : cases) script += c.keys + "{wait 1}{snap}H110{Enter}{wait 1}{snap}H70{Enter}{wait 1}";
  const ProgramRun r = p.run(script, GetParam()->program);
  ASSERT_GE(r.snaps.size(), std::size(cases) * std::size(tracks)) << r.transcript;

  const MapScreen& s = map_screen(GetParam()->program);
  for (std::size_t k = 0; k < std::size(cases); ++k)
    for (std::size_t t = 0; t < std::size(tracks); ++t) {
      const Case& c = cases[k];
      const double track = tracks[t];
      const PngPicture frame = picture_of(r.snaps[k * std::size(tracks) + t]);
      ASSERT_FALSE(frame.white.empty()) << r.snaps[k * std::size(tracks) + t].header;
      int compared = 0;
      double worst = 0;
      int worst_row = 0;
      // From near the top of the window to just above the aircraft's symbol.
      for (int row = 12; row <= s.row0 - 12; ++row) {
        const double expected = column_at(s, HOME, track, c.line, row);
        if (std::isnan(expected) || expected < 3 || expected > s.last_col - 3) continue;
        ++compared;
        double nearest = 99;  // no pixel lit within 40 columns
        const int centre = static_cast<int>(std::lround(expected));
        for (int col = std::max(1, centre - 40); col <= std::min(s.last_col, centre + 40); ++col)
          if (frame.lit(col, row)) nearest = std::min(nearest, std::fabs(col - expected));
        if (nearest > worst) worst = nearest, worst_row = row;
      }
      EXPECT_GE(compared, 40) << c.name << " on " << track;
      EXPECT_LE(worst, 2.0) << c.name << " on " << track << ": row " << worst_row << " is " << worst
                            << " columns off (99: no line within 40)";
    }
}

INSTANTIATE_EVERY_MACHINE(LinePlacementProgram);

}  // namespace
