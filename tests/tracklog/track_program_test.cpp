// The track log in the running programs: a flight replayed in NAV mode leaves a GPX track
// of every fix on the card; DEMO and --track-log off leave none; a card that refuses
// the file is told once on the strip while the map flies on; the quick logbook entry
// names the track.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "link/test_source.h"
#include "map/map_program.h"
#include "tracklog/gpx_check.h"

namespace fs = std::filesystem;

namespace {

const std::string CAPTURE = std::string(CRV_CAPTURE_DIR) + "/gps1_rmc_flight.nmea";
// From the main menu: the verification screen, then map mode for the whole capture.
const std::string FLY_CAPTURE = "on{wait 1}{Esc}{Esc}m{wait 20}";

std::vector<fs::path> track_files(const fs::path& card) {
  std::vector<fs::path> files;
  if (fs::is_directory(card / "TRACKS"))
    for (const auto& entry : fs::directory_iterator(card / "TRACKS")) files.push_back(entry.path());
  return files;
}

TEST(TrackProgram, ANavFlightLeavesATrackOfEveryFixOnEveryProgram) {
  for (const char* program : {"crvpc", "crv100", "crv95"}) {
    MapProgram p;
    const ProgramRun r = p.run(FLY_CAPTURE + "{Esc}{wait 1}{snap}", program, {"--serial", "file:" + CAPTURE});
    const std::vector<fs::path> files = track_files(p.card.path());
    ASSERT_EQ(files.size(), 1u) << program << r.transcript;
    // Named by the UTC date and time of the first fix: the capture's third RMC, the
    // first with status A.
    EXPECT_EQ(files[0].filename().string(), "20250615-120002.GPX") << program;
    const GpxSummary gpx = check_gpx(files[0]);
    ASSERT_TRUE(gpx.valid) << program << ": " << gpx.problem;
    ASSERT_EQ(gpx.segments, std::vector<int>{10}) << program;
    EXPECT_EQ(gpx.times.front(), "2025-06-15T12:00:02.00Z");
    EXPECT_EQ(gpx.times.back(), "2025-06-15T12:00:11.00Z");
    // The sentence's own digits (4807.1047 N 01131.0000 E), not the fix's hundredths.
    EXPECT_EQ(gpx.lat.front(), "48.1184117");
    EXPECT_EQ(gpx.lon.front(), "11.5166667");
    EXPECT_EQ(gpx.ele, 10) << "every RMC has the GGA of its second before it";
    EXPECT_EQ(gpx.speed.front(), "120.0");
    EXPECT_EQ(gpx.track.front(), "000.0");
  }
}

// A receiver that sends GGA after RMC (as u-blox receivers do): every point still gets
// the altitude of its own second, the last one too.
TEST(TrackProgram, AGgaSentAfterItsRmcGivesEveryPointItsAltitude) {
  std::string capture;
  for (int s = 10; s < 20; ++s) {
    const std::string time = "1200" + std::to_string(s) + ".00";
    const std::string lat = "4221." + std::to_string(s) + "000";
    capture += nmea("GNRMC," + time + ",A," + lat + ",N,07103.00000,W,120.004,10.00,150625,,,A");
    capture += nmea("GNVTG,10.00,T,,M,120.004,N,222.247,K,A");
    capture += nmea("GNGGA," + time + "," + lat + ",N,07103.00000,W,1,12,0.79,5" + std::to_string(s) + ".4,M,-33.0,M,,");
  }
  MapProgram p;
  write_file(p.card / "ublox.nmea", capture);
  const ProgramRun r = p.run(FLY_CAPTURE + "{Esc}{wait 1}", "crvpc", {"--serial", "file:" + (p.card / "ublox.nmea").string()});
  const std::vector<fs::path> files = track_files(p.card.path());
  ASSERT_EQ(files.size(), 1u) << r.transcript;
  const GpxSummary gpx = check_gpx(files[0]);
  ASSERT_TRUE(gpx.valid) << gpx.problem;
  ASSERT_GE(gpx.times.size(), 5u) << "the verification screen takes the first ones";
  EXPECT_EQ(gpx.ele, static_cast<int>(gpx.times.size()));
  EXPECT_EQ(gpx.times.back(), "2025-06-15T12:00:19.00Z");
  EXPECT_EQ(gpx.lat.back(), "42.35316667") << "4221.19000 N";
  EXPECT_EQ(gpx.lon.back(), "-71.05000000");
}

TEST(TrackProgram, DemoAndTrackLogOffWriteNothing) {
  MapProgram demo;
  demo.run(MapProgram::demo_keys("KTWR", "090", "120") + "{wait 5}{Esc}{wait 1}");
  EXPECT_FALSE(fs::exists(demo.card / "TRACKS"));

  MapProgram off;
  const ProgramRun r = off.run(FLY_CAPTURE + "{Esc}{wait 1}", "crvpc", {"--serial", "file:" + CAPTURE, "--track-log", "off"});
  EXPECT_TRUE(track_files(off.card.path()).empty()) << r.transcript;

  MapProgram wrong;
  const ProgramRun bad = wrong.run("", "crvpc", {"--track-log", "maybe"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.errors.find("--track-log is on or off"), std::string::npos) << bad.errors;
}

int strip_messages(const std::string& transcript) {
  int count = 0;
  for (std::size_t at = transcript.find("=TRK LOG OFF="); at != std::string::npos;
       at = transcript.find("=TRK LOG OFF=", at + 1))
    ++count;
  return count;
}

// TRACKS is a file on this card, so the folder cannot be made: the strip says so once,
// and the map goes on with every fix.
TEST(TrackProgram, ACardThatRefusesTheTrackIsToldOnceAndTheMapFliesOn) {
  for (const char* program : {"crvpc", "crv100", "crv95"}) {
    MapProgram p;
    write_file(p.card / "TRACKS", "not a folder");
    const ProgramRun r =
        p.run("on{wait 1}{Esc}{Esc}m{wait 3}{snap}{wait 4}{snap}{Esc}{Esc}{wait 1}{snap}", program,
              {"--serial", "file:" + CAPTURE});
    ASSERT_GE(r.snaps.size(), 3u) << program << r.transcript;
    EXPECT_EQ(strip_messages(r.transcript), 1) << program << r.transcript;
    EXPECT_EQ(read_file(p.card / "TRACKS"), "not a folder");
    // The map goes on: the panel is drawn for the later fixes, with their speed.
    bool speed_drawn = false;
    for (const TracedText& t : traced_before(r.transcript, 1)) speed_drawn = speed_drawn || t.text == "120";
    EXPECT_TRUE(speed_drawn) << r.transcript;
    // Esc clears the message as any error display's, and Esc on the empty strip leaves.
    EXPECT_TRUE(r.snaps[2].contains("Op Mode")) << program << r.transcript;
  }
}

// After a flight with both automatic times the quick entry's remarks name the track.
TEST(TrackProgram, TheQuickLogbookEntryNamesTheTrack) {
  MapProgram p;
  p.settings_at(28, "11001130");
  const ProgramRun r = p.run(FLY_CAPTURE + "{Esc}{wait 1}y{wait 1}{snap}{Space}{F1}{Esc}{Esc}", "crvpc",
                             {"--serial", "file:" + CAPTURE});
  ASSERT_FALSE(r.snaps.empty());
  EXPECT_EQ(r.snaps[0].at(6, 9, 25), "TRACK 20250615-120002.GPX") << r.transcript;
  const std::string logbook = read_file(p.card / "LOGBOOK.MAP");
  ASSERT_EQ(logbook.size(), 200u) << r.transcript;
  EXPECT_EQ(logbook.substr(71, 26), std::string("TRACK 20250615-120002.GPX") + '\0');
}

}  // namespace
