// The information panel on each of the three programs, headless, on the test world in DEMO
// mode, with user waypoints a few tenths of a mile from KTWR: bearings along a latitude,
// leg sequencing near the waypoints, the first frame of a sequenced leg, and the
// demonstration heading, speed and track line typed on the strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/settings.h"
#include "db/fields.h"
#include "db/records.h"
#include "map/map_program.h"
#include "map/panel_layout.h"
#include "support/every_machine.h"

namespace {

constexpr double KTWR_LAT = 42.0, KTWR_LON = 71.035;
constexpr double LON_PER_NM = 1.0 / (60.0 * 0.7431448254773942);  // at 42 degrees north

struct UserPoint {
  const char* ident;
  double lat, lon;
};

// USER.DB holding the points, kept sorted by ident as the file is.
void write_user_waypoints(MapProgram& p, std::vector<UserPoint> points) {
  std::sort(points.begin(), points.end(),
            [](const UserPoint& a, const UserPoint& b) { return std::string(a.ident) < b.ident; });
  std::string file;
  for (const UserPoint& point : points) {
    Waypoint w;
    set_padded(w.ident, point.ident);
    w.lat = to_db_units(point.lat);
    w.lon = to_db_units(point.lon);
    std::uint8_t bytes[Waypoint::SIZE];
    encode_record(w, bytes);
    file.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  write_file(p.card / "USER.DB", file);
}

// The stored flight plan of CRV.MAP, loaded at start-up.
void store_plan(MapProgram& p, const std::vector<std::string>& idents) {
  std::string block;
  for (const std::string& ident : idents) {
    char slot[11];
    std::snprintf(slot, sizeof slot, "%-10.10s", ident.c_str());
    block += slot;
  }
  block.resize(200, ' ');
  p.settings_at(45, block);
  p.load_stored_plan();
}

std::string last_at(const std::vector<TracedText>& traced, PanelPoint at) { return last_text_at(traced, at.row, at.col); }

class PanelOnEveryMachine : public EveryMachineTest {
 protected:
  ProgramRun run(MapProgram& p, const std::string& script) { return p.run(script, GetParam()->program); }
};

// Fixes and waypoints often share a latitude exactly: 0.2 nm east of KTWR on its latitude,
// the CDI leg to KTWR and KTWR as the information waypoint lie due west.
TEST_P(PanelOnEveryMachine, AWaypointOnTheSameLatitudeNearbyBearsDueWest) {
  MapProgram p;
  write_user_waypoints(p, {{"*E02", KTWR_LAT, KTWR_LON - 0.2 * LON_PER_NM}});
  store_plan(p, {"*E02", "KTWR"});
  const ProgramRun r = run(p, MapProgram::demo_keys("*E02", "000", "0") + "{wait 2}{snap}");
  ASSERT_FALSE(r.snaps.empty()) << r.transcript;
  const std::vector<TracedText> traced = traced_before(r.transcript, 0);
  const PanelLayout& at = panel_layout();
  EXPECT_EQ(last_at(traced, at.to_ident), "KTWR ") << r.transcript;
  EXPECT_EQ(last_at(traced, at.leg_course), "270");
  EXPECT_EQ(last_at(traced, at.to_brg), "270");
  EXPECT_EQ(last_at(traced, at.info_radial), "270");
  EXPECT_EQ(last_at(traced, at.info_dist), "   0.2");
}

// Parked on the ramp a few hundred feet behind KTWR, the start of a 1.5 nm leg: the
// aircraft is farther from TO than the leg is long but has not even left FROM, so the
// leg stays.
TEST_P(PanelOnEveryMachine, ParkedAtTheStartOfAShortLegTheLegStays) {
  MapProgram p;
  p.settings_at(settings_offset::AUTO_SEQUENCE, "Y");
  write_user_waypoints(p, {{"*NEAR", KTWR_LAT + 1.2 / 60, KTWR_LON - 0.9 * LON_PER_NM},
                           {"*RAMP", KTWR_LAT - 0.06 / 60, KTWR_LON + 0.05 * LON_PER_NM}});
  store_plan(p, {"KTWR", "*NEAR", "TWV"});
  const ProgramRun r = run(p, MapProgram::demo_keys("*RAMP", "000", "0") + "{wait 3}{snap}");
  ASSERT_FALSE(r.snaps.empty()) << r.transcript;
  const std::vector<TracedText> traced = traced_before(r.transcript, 0);
  const PanelLayout& at = panel_layout();
  EXPECT_EQ(last_at(traced, at.from_ident), "KTWR ") << r.transcript;
  EXPECT_EQ(last_at(traced, at.to_ident), "*NEAR");
  EXPECT_EQ(last_at(traced, at.leg_dist), "   1.5");
}

// Flying KTWR to TWV to KSML: in the frame whose header first names KSML, the distance,
// bearing and ETE are those of KSML, as in the frame after it.
TEST_P(PanelOnEveryMachine, TheFrameThatFirstShowsASequencedLegShowsItsValues) {
  MapProgram p;
  p.settings_at(settings_offset::AUTO_SEQUENCE, "Y");
  store_plan(p, {"KTWR", "TWV", "KSML"});
  const ProgramRun r = run(p, MapProgram::demo_keys("KTWR", "027", "120") + "{wait 130}{snap}");
  ASSERT_FALSE(r.snaps.empty()) << r.transcript;
  const std::vector<TracedText> traced = traced_before(r.transcript, 0);
  const PanelLayout& at = panel_layout();
  // The texts of each update of the CDI values, from one to_dist to the next.
  struct Values {
    std::string header_to, to_brg, to_dist, to_ete;
  };
  std::vector<Values> frames(1);
  for (const TracedText& t : traced) {
    Values& v = frames.back();
    if (t.row == at.to_ident.row && t.col == at.to_ident.col) v.header_to = t.text;
    if (t.row == at.to_brg.row && t.col == at.to_brg.col) v.to_brg = t.text;
    if (t.row == at.to_dist.row && t.col == at.to_dist.col) v.to_dist = t.text;
    if (t.row == at.to_ete.row && t.col == at.to_ete.col) {
      v.to_ete = t.text;
      frames.emplace_back();
    }
  }
  std::size_t first = 0;
  while (first < frames.size() && frames[first].header_to != "KSML ") ++first;
  ASSERT_LT(first + 1, frames.size()) << "no sequence to KSML\n" << r.transcript;
  ASSERT_GT(first, 0u);
  const Values& sequenced = frames[first];
  const Values& next = frames[first + 1];
  EXPECT_NE(frames[first - 1].to_dist, sequenced.to_dist);
  EXPECT_NEAR(std::stod(sequenced.to_dist), std::stod(next.to_dist), 0.11);
  EXPECT_NEAR(std::stod(sequenced.to_brg), std::stod(next.to_brg), 1.0);
  EXPECT_EQ(sequenced.to_ete, next.to_ete);
}

// H and K with leading zeros fly the number checked; T takes a negative number as a
// magnetic track like any other.
TEST_P(PanelOnEveryMachine, DemoHeadingSpeedAndTrackLineTakeTheNumberTyped) {
  MapProgram p;
  const ProgramRun r = run(p, MapProgram::demo_keys("KTWR", "090", "100") +
                                  "{wait 2}K0120{Enter}{wait 2}{snap}H0045{Enter}{wait 2}{snap}"
                                  "T-10{Enter}{wait 1}{snap}");
  ASSERT_GE(r.snaps.size(), 3u) << r.transcript;
  const PanelLayout& at = panel_layout();
  EXPECT_EQ(last_at(traced_before(r.transcript, 0), at.ground_speed), "120") << r.transcript;
  EXPECT_EQ(last_at(traced_before(r.transcript, 1), at.true_track), " 45");
  EXPECT_EQ(last_at(traced_before(r.transcript, 2), at.prompt), ":");
}

INSTANTIATE_EVERY_MACHINE(PanelOnEveryMachine);

}  // namespace
