// The user waypoints as the pilot reaches them: Setup, User Waypoints, in the program.
#include <gtest/gtest.h>

#include "db/coordinates.h"
#include "db/facility_types.h"
#include "lookup_fixture.h"
#include "nav/geodesy.h"

namespace {

TEST(UserWaypointsProgram, RelativeAddFromAnAirportIsListed) {
  TempDir card;
  TempDir program;
  write_empty_database(card.path());
  const Waypoint kbos = make_waypoint(FAC_AIRPORT_18, "KBOS", 42.3631, 71.0064, 15);
  write_file(card / "wp.db",
             encode_all(std::vector{make_waypoint(FAC_VOR, "BOS", 42.3575, 70.98944, 16), kbos}));
  seal_database(card.path());
  write_file(card / "CRV.MAP", first_run_settings());

  // Title and plan question; Setup, User Waypoints; Relative Add *K1 10 nm on 090
  // magnetic from KBOS with its variation; then the list.
  const ProgramRun r = run_program("crvpc",
                                   "{Enter}n"
                                   "su"
                                   "rK1{Enter}KBOS{Enter}10{Enter}090{Enter}{Enter}"
                                   "l{snap}{Enter}{Esc}{Esc}{Esc}{Enter}",
                                   card.path(), program.path());
  ASSERT_FALSE(r.snaps.empty()) << r.transcript;
  double lat = kbos.lat / 36000.0;
  double lon = kbos.lon / 36000.0;
  dead_reckon('D', lat, lon, 10.0, 75.0);
  const LatLonText text = format_lat_lon(static_cast<std::int32_t>(lat * 36000.0),
                                         static_cast<std::int32_t>(lon * 36000.0), '.');
  const std::string line = std::string("*K1   ") + text.lat + " " + text.lon + "  15";
  EXPECT_EQ(r.snaps[0].at(0, 0, 29), "IDENT LAT      LON       MVAR") << r.transcript;
  EXPECT_EQ(r.snaps[0].at(1, 0, static_cast<int>(line.size())), line) << r.transcript;
  EXPECT_EQ(read_file(card / "USER.DB").size(), 30u);
}

// Sydney: a waypoint south and east of an airport is listed with its whole position, and
// a Modify passed over with Enter leaves USER.DB as it was.
TEST(UserWaypointsProgram, SouthEastWaypointSurvivesListAndModify) {
  TempDir card;
  TempDir program;
  write_empty_database(card.path());
  const Waypoint yssy = make_waypoint(FAC_AIRPORT_18, "YSSY", -33.94681, -151.17614, -13);
  write_file(card / "wp.db",
             encode_all(std::vector{make_waypoint(FAC_NDB, "SY", -33.9, -151.2, -12),
                                    make_waypoint(FAC_VOR_DME, "SY", -33.94278, -151.18056, -12),
                                    yssy}));
  seal_database(card.path());
  write_file(card / "CRV.MAP", first_run_settings());

  // Relative Add *S1 10 nm on 090 magnetic from YSSY; the list; Modify *S1 with Enter on
  // every field; the list again; Relative Add *S2 from SY, the second of its two records.
  const ProgramRun r = run_program("crvpc",
                                   "{Enter}n"
                                   "su"
                                   "rS1{Enter}YSSY{Enter}10{Enter}090{Enter}{Enter}"
                                   "l{snap}{Enter}"
                                   "mS1{Enter}{snap}{Enter}{Enter}{Enter}"
                                   "l{snap}{Enter}"
                                   "rS2{Enter}SY{Enter}5{Enter}180{Enter}{snap}2{Enter}{Enter}"
                                   "{Esc}{Esc}{Esc}{Enter}",
                                   card.path(), program.path());
  ASSERT_EQ(r.snaps.size(), 5u) << r.transcript;
  EXPECT_EQ(r.status, 0) << r.transcript;
  double lat = yssy.lat / 36000.0;
  double lon = yssy.lon / 36000.0;
  dead_reckon('D', lat, lon, 10.0, 103.0);
  const LatLonText text = format_lat_lon(static_cast<std::int32_t>(lat * 36000.0),
                                         static_cast<std::int32_t>(lon * 36000.0), '.');
  ASSERT_EQ(std::string(text.lat).size(), 9u);
  ASSERT_EQ(std::string(text.lon).size(), 10u);
  const std::string line = std::string("*S1   ") + text.lat + " " + text.lon + " -13";
  EXPECT_EQ(r.snaps[0].at(1, 0, static_cast<int>(line.size())), line) << r.transcript;
  EXPECT_EQ(r.snaps[1].at(6, 9, 19), std::string("Lat   [") + (text.lat + 1) + "]  S");
  EXPECT_EQ(r.snaps[2].at(1, 0, static_cast<int>(line.size())), line) << r.transcript;
  EXPECT_EQ(r.snaps[3].at(1, 0, 40), "     1:     NDB @ -033:54.00  -151:12.00");
  EXPECT_EQ(r.snaps[3].at(2, 0, 40), "     2: VOR/DME @ -033:56.57  -151:10.83");
  const std::string user_db = read_file(card / "USER.DB");
  ASSERT_EQ(user_db.size(), 60u);
  Waypoint s1;
  decode_record(reinterpret_cast<const std::uint8_t*>(user_db.data()), s1);
  EXPECT_EQ(s1.lat, static_cast<std::int32_t>(lat * 36000.0)) << "Modify kept the position";
  EXPECT_EQ(s1.lon, static_cast<std::int32_t>(lon * 36000.0));
  EXPECT_EQ(s1.mag_var, -13);
}

}  // namespace
