// The operation-mode menu's screens: Nav Connection shows the receiver's fixes until Esc
// and releases everything; Demo Mode places the demonstration aircraft.
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "app/data_files.h"
#include "app/program_state.h"
#include "db/records.h"
#include "link/link_fixture.h"
#include "map/command_strip.h"
#include "map/keyboard_handler.h"
#include "map/map_mode.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"
#include "platform/keyboard.h"
#include "support/program_run.h"

namespace {

std::string capture(const char* name) {
  return read_file(std::filesystem::path(CRV_CAPTURE_DIR) / name);
}

class VerifyScreen : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    settings.nav_interface = '1';
    serial_configure();
  }
};

TEST_F(VerifyScreen, ShowsTheFixesUntilEscAndReleasesAll) {
  use_stream(capture("gps1_rmc_flight.nmea"));
  host.type_after(4000, "{Esc}");
  verify_position_screen();
  EXPECT_EQ(op_mode, NAV);
  EXPECT_EQ(row_text(0), "     VERIFY POSITION THEN PRESS KEY");
  EXPECT_EQ(screen_row(3).substr(15, 7).substr(0, 5), "N4807");
  EXPECT_EQ(screen_row(5).substr(15, 8), "E0113100");
  EXPECT_EQ(screen_row(7).substr(15, 4), "004E");
  EXPECT_EQ(row_text(2), "") << "the waiting message is erased";
  EXPECT_EQ(serial_active, 0);
  EXPECT_FALSE(pal::uart_receiving());
  EXPECT_FALSE(pal::keyboard_is_hooked());
  EXPECT_EQ(keyboard_hooked, 0);
  EXPECT_GE(nav_state.fix_time, 43200) << "the fix time is the receiver's";
}

TEST_F(VerifyScreen, EscEndsItAfterALineWasEntered) {
  host.type_after(1000, "AB{Enter}");
  host.type_after(2000, "{Esc}");
  host.arm(20000);  // a failure must not hang the run
  verify_position_screen();
  EXPECT_LT(host.now_ms() - pal::VIRTUAL_START_MS, 5000) << "Esc did not end the screen";
  EXPECT_FALSE(pal::keyboard_is_hooked());
  EXPECT_EQ(serial_active, 0);
}

TEST_F(VerifyScreen, EscWhileWaitingForInvalidFixesReleasesThePort) {
  use_stream(nmea("GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"));
  host.type_after(6000, "{Esc}");
  verify_position_screen();
  EXPECT_EQ(row_text(2), " 3-WAITING FOR NAV");
  EXPECT_EQ(serial_active, 0);
  EXPECT_FALSE(pal::uart_receiving());
  EXPECT_FALSE(pal::keyboard_is_hooked());
}

// A card with a one-airport wp.db.
class DemoSetup : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    old_dir = std::filesystem::current_path();
    std::filesystem::current_path(card.path());
    Waypoint airport;
    airport.type = 18;
    std::memcpy(airport.ident, "EDDM ", 5);
    airport.lat = static_cast<std::int32_t>(48.3538 * 36000);
    airport.lon = static_cast<std::int32_t>(-11.7861 * 36000);
    std::uint8_t bytes[Waypoint::SIZE];
    encode_record(airport, bytes);
    write_file(card / "wp.db", std::string(reinterpret_cast<char*>(bytes), sizeof bytes));
    db_files.wp = std::fopen("wp.db", "rb");
    op_mode = NONE;
  }
  void TearDown() override {
    if (db_files.wp) std::fclose(db_files.wp);
    db_files.wp = nullptr;
    std::filesystem::current_path(old_dir);
    LinkTest::TearDown();
  }
  TempDir card;
  std::filesystem::path old_dir;
};

TEST_F(DemoSetup, PlacesTheAircraftAndFliesAt120Knots) {
  host.type("EDDM{Enter}090{Enter}120{Enter}");
  ASSERT_EQ(demo_setup_screen(), 1);
  EXPECT_EQ(op_mode, DEMO);
  EXPECT_NEAR(nav_state.lat, 48.3538, 1e-4);
  EXPECT_NEAR(nav_state.lon, -11.7861, 1e-4);
  EXPECT_EQ(nav_state.fix_time, clock_seconds());
  const double lat0 = nav_state.lat, lon0 = nav_state.lon;
  host.advance_ms(30000);
  nav_update();
  // Due east: the same latitude, one nautical mile of longitude less (west positive).
  EXPECT_NEAR(nav_state.lat, lat0, 1e-9);
  EXPECT_NEAR((lon0 - nav_state.lon) * 60 * std::cos(lat0 / DEG_PER_RAD), 1.0, 0.001);
  EXPECT_EQ(nav_state.ground_speed, 120.0);
  EXPECT_EQ(nav_state.track, 90.0);
  EXPECT_FALSE(abort_request);
}

TEST_F(DemoSetup, StartsFromASampleDatabaseAirport) {
  std::fclose(db_files.wp);
  db_files.wp = std::fopen(CRV_SAMPLE_DATABASE_DIR "/wp.db", "rb");
  if (!db_files.wp) GTEST_SKIP() << "the sample database is not built";
  host.type("KBOS{Enter}270{Enter}120{Enter}");
  ASSERT_EQ(demo_setup_screen(), 1);
  EXPECT_NEAR(nav_state.lat, 42.3645, 1e-3);
  EXPECT_NEAR(nav_state.lon, 71.0048, 1e-3);
  const double lon0 = nav_state.lon;
  host.advance_ms(60000);
  nav_update();
  // Two nautical miles due west in a minute at 120 kt.
  EXPECT_NEAR((nav_state.lon - lon0) * 60 * std::cos(nav_state.lat / DEG_PER_RAD), 2.0, 0.002);
}

TEST_F(DemoSetup, SlashKeepsTheLastStartingPoint) {
  host.type("EDDM{Enter}000{Enter}060{Enter}");
  ASSERT_EQ(demo_setup_screen(), 1);
  nav_state.lat = 10;
  nav_state.lon = 10;
  host.type("/{Enter}180{Enter}060{Enter}");
  ASSERT_EQ(demo_setup_screen(), 1);
  EXPECT_NEAR(nav_state.lat, 48.3538, 1e-4);
  EXPECT_STREQ(nav_state.demo_course_text, "180");
}

TEST_F(DemoSetup, NothingChangesOnEscEmptyOrUnknown) {
  for (const char* keys : {"EDDM{Esc}", "{Enter}{Enter}{Enter}", "XXXX{Enter}000{Enter}060{Enter}{Enter}"}) {
    host.type(keys);
    EXPECT_EQ(demo_setup_screen(), 0) << keys;
    EXPECT_EQ(op_mode, NONE) << keys;
  }
}

}  // namespace
