// The menu tree, walked through the headless front-end.
#include <gtest/gtest.h>

#include "app/main_menu.h"
#include "plan/flight_plan.h"
#include "support/program_run.h"
#include "support/test_host.h"
#include "ui/screen.h"

namespace {

// Title, plan question (the settings file already exists); then the main menu.
const std::string TO_MAIN_MENU = "{Enter}n";

class MainMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    write_empty_database(card_.path());
    settings_ = first_run_settings();
    write_file(card_ / "CRV.MAP", settings_);
  }
  void set_setting(std::size_t offset, const std::string& value) {
    settings_.replace(offset, value.size(), value);
    write_file(card_ / "CRV.MAP", settings_);
  }
  ProgramRun run(const std::string& script, const std::vector<std::string>& extra = {}) {
    return run_program("crvpc", TO_MAIN_MENU + script, card_.path(), program_.path(), extra);
  }
  TempDir card_;
  TempDir program_;
  std::string settings_;
};

TEST_F(MainMenu, EveryMenuScreenShowsItsItems) {
  struct Case {
    const char* keys;
    int row;
    int col;
    const char* text;
  };
  const Case cases[] = {
      {"", 6, 14, "Op Mode"},
      {"", 11, 14, "Setup"},
      {"", 15, 20, "Op Mode (NONE)"},
      {"f", 0, 0, "Flight Plan: NO FLIGHT PLAN"},
      {"f", 8, 14, "E6B Calculations"},
      {"ff", 0, 11, "Flight Plan Files"},
      {"ff", 5, 18, "Delete"},
      {"fe", 0, 12, "E6B Calculations"},
      {"fe", 8, 14, "Crosswind"},
      {"l", 0, 10, "Logbook/Flight Times"},
      {"l", 4, 14, "Flight Times"},
      {"s", 0, 17, "Setup"},
      {"s", 11, 14, "Other Map Options"},
      {"su", 0, 13, "User Waypoints"},
      {"su", 3, 13, "Add (lat,lon)"},
      {"su", 7, 13, "List"},
      {"m", 3, 10, "Choose Op Mode First"},
      {"o", 6, 7, "You must use Setup menu to"},
      {"o", 7, 7, "choose nav interface first."},
  };
  for (const Case& c : cases) {
    const ProgramRun r = run(std::string(c.keys) + "{snap}");
    ASSERT_FALSE(r.snaps.empty()) << c.keys;
    const std::string text = c.text;
    EXPECT_EQ(r.snaps[0].at(c.row, c.col, static_cast<int>(text.size())), text)
        << "keys '" << c.keys << "'\n" << r.transcript.substr(0, 1400);
  }
}

TEST_F(MainMenu, MenusReturnWithEscAndIgnoreOtherKeys) {
  // Unknown letters, digits and extended keys change nothing; Esc climbs back up.
  const ProgramRun r = run("sx9{F3}u{Esc}{Esc}fe{Esc}{Esc}{snap}");
  ASSERT_FALSE(r.snaps.empty());
  EXPECT_EQ(r.snaps[0].at(6, 14, 7), "Op Mode");
  // Leaving the flight-plan menu keeps CRV.MAP whole.
  EXPECT_EQ(read_file(card_ / "CRV.MAP").size(), 398u);
}

TEST_F(MainMenu, InterfaceLineAndOperationModeMenu) {
  struct Case {
    char nav_interface;
    const char* shown;
  };
  const Case cases[] = {{'1', "NMEA183 GPS-1"}, {'2', "NMEA183 GPS-2"}, {'3', "NMEA183 LOR-1"},
                        {'4', "NMEA183 LOR-2"}, {'5', "APOLLO"}};
  for (const Case& c : cases) {
    set_setting(350, std::string(1, c.nav_interface));
    const ProgramRun r = run("{snap}o{snap}");
    ASSERT_EQ(r.snaps.size(), 3u);
    EXPECT_EQ(r.snaps[0].at(15, 0, static_cast<int>(std::string(c.shown).size())), c.shown);
    EXPECT_EQ(r.snaps[1].at(0, 9, 21), "Choose Operation Mode");
    EXPECT_EQ(r.snaps[1].at(3, 14, 14), "Nav Connection");
    EXPECT_EQ(r.snaps[1].at(4, 14, 9), "Demo Mode");
  }
  // Nav Connection sets NAV mode; Esc ends the verification screen, Esc again the menu,
  // and the main menu shows the mode.
  const ProgramRun nav = run("on{Esc}{Esc}{snap}");
  EXPECT_EQ(nav.snaps[0].at(15, 20, 13), "Op Mode (NAV)");
}

TEST_F(MainMenu, ExitConfirmation) {
  // "n" goes back to the main menu; Esc too; Enter on the default "Y" ends the program.
  ProgramRun r = run("{Esc}n{Enter}{snap}{Esc}{Esc}{snap}{Esc}{Enter}");
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.snaps.size(), 3u);
  EXPECT_EQ(r.snaps[0].at(6, 14, 7), "Op Mode");
  EXPECT_EQ(r.snaps[1].at(6, 14, 7), "Op Mode");
  // Anything but N is a yes; the class only admits Y and N.
  r = run("{Esc}x{Enter}{snap}");
  EXPECT_EQ(r.status, 0);
}

TEST_F(MainMenu, HomeZoneShiftsTheClockAtStartAndExit) {
  // Home zone Eastern, program zone Zulu, 2 July 1995 21:30 local (daylight saving).
  set_setting(351, "ZYE");
  const ProgramRun r = run_program("crvpc", "{snap}{Enter}n{snap}{Esc}{snap}{Enter}", card_.path(),
                                   program_.path(), {"--clock", "19950702213000"});
  EXPECT_EQ(r.status, 0) << r.transcript;
  ASSERT_EQ(r.snaps.size(), 4u);
  EXPECT_NE(r.snaps[0].header.find("t=21:30:00"), std::string::npos) << r.snaps[0].header;
  EXPECT_EQ(r.snaps[1].at(0, 16, 24), "Mon Jul 03 1995 01:30utc");
  EXPECT_EQ(r.snaps[2].at(1, 6, 27), "System time will be changed");
  EXPECT_EQ(r.snaps[2].at(2, 12, 16), "from utc to edt ");
  EXPECT_NE(r.last().header.find("t=21:30:"), std::string::npos) << r.last().header;
}

TEST_F(MainMenu, InvalidZoneLetterIsFatal) {
  set_setting(351, "Q E");
  const ProgramRun r = run_program("crvpc", "{Enter}{snap}{Enter}", card_.path(), program_.path());
  EXPECT_EQ(r.status, 1);
  bool shown = false;
  for (const Snap& s : r.snaps) shown = shown || s.contains("Invalid time zone code.");
  EXPECT_TRUE(shown) << r.transcript;
}

TEST(PlanName, ShowsThePlanAsTheMenusDo) {
  TestHost host;
  set_video_mode(0);
  struct Case {
    int count;
    const char* row;
  };
  const Case cases[] = {{0, "NO FLIGHT PLAN"}, {1, "LOCAL: KBOS "}, {2, "KBOS  KPVD "}, {3, "KBOS  KBDL "}};
  const char* idents[] = {"KBOS ", "KPVD ", "KBDL "};
  for (int i = 0; i < 3; ++i) std::snprintf(flight_plan.entries[i].ident, 6, "%s", idents[i]);
  for (const Case& c : cases) {
    set_video_mode(0);
    flight_plan.count = static_cast<std::int16_t>(c.count);
    show_plan_name(0, 0);
    EXPECT_EQ(screen_row(0).substr(0, std::string(c.row).size()), c.row) << c.count;
  }
  flight_plan.count = 0;
}

// Leaving the Flight Plan menu writes the plan back into CRV.MAP; a card that refuses the
// write is told so, as every other failed write of CRV.MAP is.
TEST(PlanWriteBack, AFailedWriteIsReported) {
  TestHost host;
  TempDir card;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(card.path());
  // Every write to /dev/full fails with "no space left on device".
  std::filesystem::create_symlink("/dev/full", card.path() / "CRV.MAP");
  flight_plan.count = 1;  // New empties it: a change to write
  std::snprintf(flight_plan.entries[0].ident, 6, "KBOS ");
  host.type("fn{Esc}{Esc}");
  EXPECT_THROW(run_main_menu(), KeysExhausted);  // waiting for the pilot to answer
  std::filesystem::current_path(previous);
  EXPECT_NE(screen_text().find("Cannot write CRV.MAP"), std::string::npos) << screen_text();
}

}  // namespace
