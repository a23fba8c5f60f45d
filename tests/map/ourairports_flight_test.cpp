// A flight in DEMO mode on a database built from OurAirports' files beside X-Plane 12's
// (tests/fixtures/ourairports and xplane12): the demonstration aircraft leaves an
// OurAirports airport, the map moves, and the airport's facility page shows the runways
// and frequencies of the files; and the title of a database built from today's files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "map/map_program.h"

namespace {

namespace fs = std::filesystem;

TEST(OurAirportsFlight, DemoFromAnOurAirportsAirportAndItsFacilityPage) {
  const fs::path fixtures = CRV_FIXTURES_DIR;
  const TempDir built;
  build_database(fixtures / "ourairports", "41.5,-71.5,42.5,-70.5", built / "db",
                 {"--from", (fixtures / "xplane12").string()});
  MapProgram p(built / "db");
  const ProgramRun r = p.run(MapProgram::demo_keys("KOAL", "270", "300") +
                             "{wait 2}{snap}{wait 30}{snap}IKOAL{Enter}{wait 1}{snap}x{wait 0.5}Y{wait 2}{snap}");
  ASSERT_GE(r.snaps.size(), 4u) << r.transcript;
  ASSERT_NE(r.snaps[0].header.find("mode=graphics"), std::string::npos) << r.transcript;
  const Frame first = frame_of(r.snaps[0]);
  EXPECT_GT(first.lit_in(1, 1, 198, 399), 100) << "the map shows the airports and navaids around KOAL";
  EXPECT_NE(first.pixels, frame_of(r.snaps[1]).pixels) << "2.5 nm further west the map has moved";

  const Snap& page = r.snaps[2];
  ASSERT_NE(page.header.find("mode=text"), std::string::npos) << r.transcript;
  EXPECT_EQ(page.at(0, 0, 40), "KOAL  AIRPORT OAKFIELD LAKESIDE INTERNAT") << r.transcript;
  EXPECT_EQ(page.at(1, 0, 14), "CITY: OAKFIELD");
  EXPECT_EQ(page.at(3, 0, 8), "ELEV 145");
  EXPECT_EQ(page.at(4, 0, 7), "RUNWAYS");
  EXPECT_EQ(page.at(5, 0, 13), "04L/22R  7000");
  EXPECT_EQ(page.at(6, 0, 5), "18/36");
  EXPECT_EQ(page.at(3, 19, 11), "FREQUENCIES");
  EXPECT_EQ(page.at(4, 19, 13), "APPR  125.025");
  EXPECT_EQ(page.at(7, 19, 21), "TOWR  118.300 119.100");
  EXPECT_EQ(page.at(10, 19, 13), "UCOM  122.950");
  EXPECT_NE(r.snaps[3].header.find("mode=graphics"), std::string::npos) << "back in the flight";
}

// "24 DEC 2026": the day it names.
std::chrono::sys_days day_of(const std::string& text) {
  static const std::string months = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  const auto month = static_cast<unsigned>(months.find(text.substr(3, 3)) / 3 + 1);
  return std::chrono::year_month_day{std::chrono::year{std::atoi(text.substr(7, 4).c_str())}, std::chrono::month{month},
                                     std::chrono::day{static_cast<unsigned>(std::atoi(text.substr(0, 2).c_str()))}};
}

// OurAirports' files downloaded today (copied, so their time is now) build a database
// whose title is current today.
TEST(OurAirportsFlight, TheTitleOfADatabaseBuiltFromTodaysFilesIsCurrent) {
  const TempDir work;
  fs::create_directory(work / "oa");
  for (const auto& f : fs::directory_iterator(fs::path(CRV_FIXTURES_DIR) / "ourairports"))
    fs::copy_file(f.path(), work / "oa" / f.path().filename());
  build_database(work / "oa", "41.5,-71.5,42.5,-70.5", work / "db");
  const std::string validity = read_file(work / "db" / "cyc.db").substr(0, 26);
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  EXPECT_LE(day_of(validity.substr(0, 11)), today) << validity;
  EXPECT_GE(day_of(validity.substr(15, 11)), today) << validity;
  const TempDir program;
  const ProgramRun r = run_program("crvpc", "{snap}", work / "db", program.path());
  ASSERT_FALSE(r.snaps.empty()) << r.transcript;
  EXPECT_TRUE(r.snaps[0].contains(validity)) << r.transcript;
}

}  // namespace
