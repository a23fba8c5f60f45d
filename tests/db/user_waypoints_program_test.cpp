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
  std::string settings(398, ' ');
  settings.replace(0, 4, "6.2c");
  settings.replace(345, 2, "\xE3\x07");
  write_file(card / "CRV.MAP", settings);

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

}  // namespace
