// The track file on the card: a whole GPX document after every write (across the blocks
// of the file and as its padding grows), a segment for each stretch without a gap, the
// altitude of a GGA that comes after its point, and a card that refuses a write, which
// leaves the file as it was and stops the log once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "app/settings.h"
#include "link/heard_sentences.h"
#include "link/nav_fix.h"
#include "link/sentence.h"
#include "link/test_source.h"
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
  // A GPS-1 fix of second `s` after 12:00:00 as the link leaves it after decoding its RMC.
  static NavFix rmc_fix(int s) {
    settings.nav_interface = '1';
    char body[96];
    std::snprintf(body, sizeof body, "GPRMC,1200%02d,A,4807.038,N,01131.000,E,022.4,084.4,150625,,,A", s);
    const std::string line = nmea(body);
    Sentence rmc{};
    std::snprintf(rmc.text, sizeof rmc.text, "%s", line.substr(5).c_str());
    split_sentence(rmc, "$GPRMC");
    remember_read_sentence("$GPRMC", rmc);
    return fix_at(43200 + s);
  }
  static void hear_gga(int s) {
    char body[96];
    std::snprintf(body, sizeof body, "GPGGA,1200%02d,4807.038,N,01131.000,E,1,08,0.9,5%02d.4,M,46.9,M,,", s, s);
    for (const char c : nmea(body)) hear_byte(static_cast<std::uint8_t>(c));
  }
  fs::path only_track() const {
    const fs::directory_iterator entries(card_.path() / TRACK_FOLDER);
    return entries->path();
  }

  TestHost host_;
  TempDir card_;
  TempDir snapshots_;
  fs::path before_;
};

// 400 points fill more than the file's first padding: every state the writes leave is
// kept and read back.
TEST_F(TrackFileTest, EveryWriteLeavesAWholeDocumentWithASegmentForEachStretch) {
  begin_track_session("crvpc");
  std::vector<std::int32_t> times;
  for (int t = 0; t < 150; ++t) times.push_back(1000 + t);
  // A gap of more than TRACK_GAP_SECONDS, then a receiver started afresh (time back).
  for (int t = 0; t < 150; ++t) times.push_back(1150 + TRACK_GAP_SECONDS + 1 + t);
  for (int t = 0; t < 100; ++t) times.push_back(500 + t);
  std::vector<fs::path> states;
  for (const std::int32_t t : times) {
    log_track_fix(fix_at(t), 90.0);
    states.push_back(snapshots_ / ("state-" + std::to_string(states.size()) + ".gpx"));
    fs::copy_file(only_track(), states.back());
  }
  EXPECT_EQ(first_gpx_problem(states), "");
  EXPECT_GT(fs::file_size(states.back()), 17u * 4096) << "the padding has grown";
  end_track_session();
  const GpxSummary gpx = check_gpx(only_track());
  ASSERT_TRUE(gpx.valid) << gpx.problem;
  EXPECT_EQ(gpx.segments, (std::vector<int>{150, 150, 100}));
  EXPECT_EQ(gpx.lat.front(), "48.11717") << "the fix's hundredths of a minute";
  EXPECT_EQ(gpx.speed.front(), "120");
  EXPECT_EQ(gpx.track.front(), "90");
  // Closed, the file ends with the document: its padding is cut off.
  const std::string bytes = read_file(only_track());
  EXPECT_EQ(bytes.substr(bytes.size() - 7), "</gpx>\n");
  EXPECT_EQ(last_track_file_name(), only_track().filename().string());
  EXPECT_FALSE(fs::exists(card_.path() / TRACK_FOLDER / (only_track().stem().string() + ".$$$")));
}

// A receiver that sends GGA after RMC: each point waits for the next fix, by when its GGA
// has come, and the last one for the end of the session.
TEST_F(TrackFileTest, AGgaAfterItsRmcGivesThePointItsAltitude) {
  hear_gga(59);  // the receiver sends GGA
  begin_track_session("crvpc");
  for (int s = 0; s < 3; ++s) {
    log_track_fix(rmc_fix(s), 84.4);
    hear_gga(s);
  }
  const GpxSummary before_end = check_gpx(only_track());
  ASSERT_TRUE(before_end.valid) << before_end.problem;
  EXPECT_EQ(before_end.segments, std::vector<int>{2}) << "the third waits";
  end_track_session();
  const GpxSummary gpx = check_gpx(only_track());
  ASSERT_TRUE(gpx.valid) << gpx.problem;
  EXPECT_EQ(gpx.segments, std::vector<int>{3});
  EXPECT_EQ(gpx.ele, 3);
  EXPECT_EQ(gpx.times.back(), "2025-06-15T12:00:02Z");
}

TEST_F(TrackFileTest, ASecondTrackOfTheSameFirstSecondGetsANameOfItsOwn) {
  TrackPoint point{};
  std::strcpy(point.lat, "48.1173000");
  std::strcpy(point.lon, "11.5166667");
  std::strcpy(point.time, "2025-06-15T12:00:00Z");
  TrackFile first, second;
  ASSERT_TRUE(create_track_file(first, point, "crvpc"));
  ASSERT_TRUE(create_track_file(second, point, "crvpc"));
  EXPECT_EQ(second.dos_path, "TRACKS\\20250615-120000-2.GPX");
  close_track_file(first);
  close_track_file(second);
  EXPECT_EQ(check_gpx(card_.path() / "TRACKS" / "20250615-120000-2.GPX").valid, true);
}

// The card takes 40 more bytes, less than the padding the file needs when it is full:
// the write is refused, the file keeps its document as it was, and the log stops with
// one thing to tell.
TEST_F(TrackFileTest, AFullCardLeavesTheFileAsItWasAndStopsTheLogOnce) {
  begin_track_session("crvpc");
  log_track_fix(fix_at(100), 90.0);
  pal::set_card_space_left(40);
  std::string before;
  std::int32_t t = 101;
  for (; t < 2000 && !track_log_stop_untold(); ++t) {
    before = read_file(only_track());
    log_track_fix(fix_at(t), 90.0);
  }
  ASSERT_TRUE(track_log_stop_untold()) << "the padding ran out and could not grow";
  const std::string after = read_file(only_track());
  // The padding written before the refusal is cut off again when the file is closed.
  EXPECT_EQ(after.substr(0, after.size() - 7), before.substr(0, after.size() - 7));
  EXPECT_EQ(check_gpx(only_track()).segments, std::vector<int>{t - 101});
  told_track_log_stopped();
  pal::set_card_space_left(-1);
  log_track_fix(fix_at(t + 1), 90.0);
  EXPECT_FALSE(track_log_stop_untold()) << "told once";
  EXPECT_EQ(read_file(only_track()), after) << "stopped for the rest of the session";
  // The next session tries again.
  begin_track_session("crvpc");
  log_track_fix(fix_at(5000), 90.0);
  EXPECT_EQ(std::distance(fs::directory_iterator(card_.path() / TRACK_FOLDER), fs::directory_iterator{}), 2);
}

}  // namespace
