// The track file on the card: a whole GPX document after every write, a segment for each
// stretch without a gap, the altitude of a GGA that comes after its point, and a card
// that refuses a write, which leaves the file as it was and stops the log once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "app/settings.h"
#include "link/heard_sentences.h"
#include "link/test_source.h"
#include "link/nav_fix.h"
#include "platform/files.h"
#include "support/fresh_program.h"
#include "support/program_run.h"
#include "support/test_host.h"
#include "tracklog/gpx_check.h"
#include "tracklog/track_file.h"
#include "tracklog/track_log.h"

namespace fs = std::filesystem;

namespace {

class TrackFileTest : public FreshProgramTest {
 protected:
  void SetUp() override {
    FreshProgramTest::SetUp();
    before_ = fs::current_path();
    fs::current_path(card_.path());
    // Fixes without sentences behind them: the points are the fixes' own texts.
    settings.nav_interface = '5';
  }
  void TearDown() override {
    end_track_session();
    pal::set_card_space_left(-1);
    fs::current_path(before_);
  }

  static NavFix fix_at(std::int32_t fix_time) {
    NavFix fix{};
    std::strcpy(fix.lat_text, "N480703");
    std::strcpy(fix.lon_text, "E0113100");
    std::strcpy(fix.magvar_text, "003W");
    std::strcpy(fix.speed_text, "120");
    std::strcpy(fix.track_text, "090");
    fix.fix_time = fix_time;
    return fix;
  }
  static TrackPoint point_at(const char* hhmmss) {
    TrackPoint point{};
    std::strcpy(point.lat, "48.1173000");
    std::strcpy(point.lon, "11.5166667");
    std::snprintf(point.time, sizeof point.time, "2025-06-15T%.2s:%.2s:%.2sZ", hhmmss, hhmmss + 2, hhmmss + 4);
    std::strcpy(point.gga_time, hhmmss);
    return point;
  }
  fs::path only_track() const {
    const fs::directory_iterator entries(card_.path() / TRACK_FOLDER);
    return entries->path();
  }

  TestHost host_;
  TempDir card_;
  fs::path before_;
};

TEST_F(TrackFileTest, EveryWriteLeavesAWholeDocumentWithASegmentForEachStretch) {
  begin_track_session("crvpc");
  // A gap of more than TRACK_GAP_SECONDS, then a receiver started afresh (time back).
  const std::int32_t times[] = {100, 101, 102, 100 + 3 + TRACK_GAP_SECONDS, 114, 50};
  for (const std::int32_t t : times) {
    log_track_fix(fix_at(t), 90.0);
    const GpxSummary gpx = check_gpx(only_track());
    ASSERT_TRUE(gpx.valid) << "after the fix of " << t << ": " << gpx.problem;
  }
  const GpxSummary gpx = check_gpx(only_track());
  EXPECT_EQ(gpx.segments, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(gpx.lat.front(), "48.11717") << "the fix's hundredths of a minute";
  EXPECT_EQ(gpx.speed.front(), "120");
  EXPECT_EQ(gpx.track.front(), "90");
  end_track_session();
  EXPECT_EQ(last_track_file_name(), only_track().filename().string());
  EXPECT_FALSE(fs::exists(card_.path() / TRACK_FOLDER / (only_track().stem().string() + ".$$$")));
}

// A receiver that sends GGA after RMC: the point is written at once, and given its
// altitude when the next point is written.
TEST_F(TrackFileTest, AGgaAfterItsPointGivesThatPointItsAltitude) {
  TrackFile track;
  ASSERT_TRUE(create_track_file(track, point_at("120000"), "crvpc"));
  for (const char c : nmea("GPGGA,120000,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"))
    hear_byte(static_cast<std::uint8_t>(c));
  ASSERT_TRUE(add_track_point(track, point_at("120001"), false));
  // The last point's GGA comes after it too, before the session ends.
  for (const char c : nmea("GPGGA,120001,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"))
    hear_byte(static_cast<std::uint8_t>(c));
  close_track_file(track);
  const GpxSummary gpx = check_gpx(card_.path() / "TRACKS" / "20250615-120000.GPX");
  ASSERT_TRUE(gpx.valid) << gpx.problem;
  EXPECT_EQ(gpx.segments, std::vector<int>{2});
  EXPECT_EQ(gpx.ele, 2);
}

TEST_F(TrackFileTest, ASecondTrackOfTheSameFirstSecondGetsANameOfItsOwn) {
  TrackFile first, second;
  ASSERT_TRUE(create_track_file(first, point_at("120000"), "crvpc"));
  ASSERT_TRUE(create_track_file(second, point_at("120000"), "crvpc"));
  EXPECT_EQ(second.dos_path, "TRACKS\\20250615-120000-2.GPX");
  close_track_file(first);
  close_track_file(second);
}

// The card takes 40 more bytes, less than a point: the write is refused, the file keeps
// its document as it was, and the log stops with one thing to tell.
TEST_F(TrackFileTest, AFullCardLeavesTheFileAsItWasAndStopsTheLogOnce) {
  begin_track_session("crvpc");
  log_track_fix(fix_at(100), 90.0);
  log_track_fix(fix_at(101), 90.0);
  const std::string before = read_file(only_track());
  pal::set_card_space_left(40);
  log_track_fix(fix_at(102), 90.0);
  EXPECT_EQ(read_file(only_track()), before);
  EXPECT_TRUE(track_log_stop_untold());
  told_track_log_stopped();
  pal::set_card_space_left(-1);
  log_track_fix(fix_at(103), 90.0);
  EXPECT_FALSE(track_log_stop_untold()) << "told once";
  EXPECT_EQ(read_file(only_track()), before) << "stopped for the rest of the session";
  // The next session tries again.
  begin_track_session("crvpc");
  log_track_fix(fix_at(200), 90.0);
  EXPECT_EQ(std::distance(fs::directory_iterator(card_.path() / TRACK_FOLDER), fs::directory_iterator{}), 2);
}

}  // namespace
