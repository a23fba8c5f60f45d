// Start-up, the title screen, the first run and the integrity check, driven through the
// headless front-end as a script would drive them.
#include <gtest/gtest.h>

#include "app/data_currency.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

const std::string TITLE_ENTER = "{snap}{Enter}";
// Title, first-run notice, flight-plan question; the main menu is then on the screen.
const std::string TO_MAIN_MENU = "{Enter}{Enter}n";

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    write_empty_database(card_.path());
    fs::create_directories(program_.path());
  }
  ProgramRun run(const std::string& script, const std::string& program = "crvpc",
                 const std::vector<std::string>& extra = {}) {
    return run_program(program, script, card_.path(), program_.path(), extra);
  }
  TempDir card_;
  TempDir program_;
};

TEST_F(Startup, TitleScreenShowsTheBuildAndTheValidityPeriod) {
  struct Case {
    const char* program;
    const char* corner;
    bool underline;
  };
  const Case cases[] = {{"crv100", "HP100-6.2c", true}, {"crv95", "HP95- 6.2c", true}, {"crvpc", "PC----6.2c", false}};
  for (const Case& c : cases) {
    const ProgramRun r = run("{snap}", c.program);
    ASSERT_EQ(r.status, 3) << c.program << r.errors;
    ASSERT_GE(r.snaps.size(), 1u);
    const Snap& title = r.snaps.front();
    EXPECT_EQ(title.at(0, 0, 10), c.corner) << c.program;
    EXPECT_NE(title.row(1).find("CORVANE"), std::string::npos);
    EXPECT_EQ(title.at(5, 5, 29), "The database valid period is:");
    EXPECT_EQ(title.at(7, 7, 25), "01 JAN 1995 - 31 DEC 1995");
    EXPECT_NE(title.row(15).find("Press ENTER"), std::string::npos);
    EXPECT_EQ(title.attrs[15].substr(29, 11), "IIIIIIIIIII");
    // The run of "_" ends under the box edge, which is drawn again over its last one.
    EXPECT_EQ(title.at(14, 29, 11), c.underline ? "__________║" : "          ║") << c.program;
  }
}

TEST_F(Startup, FirstRunLeavesAFreshSettingsFile) {
  const ProgramRun r = run("{Enter}{snap}{Enter}n{snap}");
  ASSERT_EQ(r.status, 3) << r.errors;
  ASSERT_GE(r.snaps.size(), 2u);
  EXPECT_TRUE(r.snaps[0].contains("THIS IS THE FIRST RUN FOR VER 6.2c"));
  EXPECT_TRUE(r.snaps[0].contains("'SETUP' MENU OPTIONS HAVE BEEN ERASED."));
  EXPECT_TRUE(r.snaps[1].contains("NO FLIGHT PLAN"));
  const std::string settings = read_file(card_ / "CRV.MAP");
  ASSERT_EQ(settings.size(), 398u);
  EXPECT_EQ(settings.substr(0, 4), "6.2c");
  EXPECT_EQ(settings.substr(345, 2), "\xE3\x07");
  EXPECT_EQ(settings.substr(4, 341), std::string(341, ' '));
  EXPECT_EQ(settings.substr(347), std::string(51, ' '));

  // The second run has no notice: the title, then the plan question.
  const ProgramRun again = run("{Enter}{snap}");
  ASSERT_GE(again.snaps.size(), 1u);
  EXPECT_TRUE(again.snaps[0].contains("Press 'Y' to load your previous flight"));
}

// The file the first-run notice names lies in the program directory of the sample the
// build makes (which scripts/run and the package install as C:\CRV\): text the palmtop
// shows, ASCII in lines of the screen's 40 columns, with what the notice promises.
TEST_F(Startup, TheFirstRunNoticeNamesTheReleaseNotesOfTheProgramDirectory) {
  const ProgramRun r = run("{Enter}{snap}");
  ASSERT_GE(r.snaps.size(), 1u);
  const std::string notice = r.snaps[0].row(10);
  const std::size_t quote = notice.find('\'');
  ASSERT_NE(quote, std::string::npos) << notice;
  const std::string name = notice.substr(quote + 1, notice.find('\'', quote + 1) - quote - 1);
  EXPECT_EQ(name, "RELEASE.TXT");
  const fs::path notes = fs::path(CRV_SAMPLE_DATABASE_DIR) / name;
  ASSERT_TRUE(fs::is_regular_file(notes)) << notes;
  const std::string text = read_file(notes);
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "byte " << i;
    if (c != '\n') continue;
    EXPECT_LE(i - line_start, 40u) << text.substr(line_start, i - line_start);
    line_start = i + 1;
  }
  for (const char* part : {"NEW IN THIS RELEASE", "THE PROGRAMS", "CURRENT DATA", "REPORTING A FAULT"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
}

TEST_F(Startup, AnOldOrDamagedSettingsFileIsRebuilt) {
  for (const std::string& old : {std::string("6.2b") + std::string(394, 'x'), std::string("6.2"),
                                 std::string(398, '\0')}) {
    write_file(card_ / "CRV.MAP", old);
    const ProgramRun r = run("{Enter}{snap}{Enter}");
    ASSERT_GE(r.snaps.size(), 1u);
    EXPECT_TRUE(r.snaps[0].contains("THIS IS THE FIRST RUN FOR VER 6.2c"));
    const std::string settings = read_file(card_ / "CRV.MAP");
    EXPECT_EQ(settings.size(), 398u);
    EXPECT_EQ(settings.substr(0, 4), "6.2c");
  }
}

TEST_F(Startup, AShortSettingsFileIsMadeWholeWithBlanks) {
  const std::string kept = std::string("6.2c") + std::string(96, ' ') + "Y 45";
  write_file(card_ / "CRV.MAP", kept);
  const ProgramRun r = run("{Enter}n{snap}");
  ASSERT_GE(r.snaps.size(), 1u);
  EXPECT_TRUE(r.snaps[0].contains("NO FLIGHT PLAN")) << r.transcript;
  const std::string settings = read_file(card_ / "CRV.MAP");
  ASSERT_EQ(settings.size(), 398u);
  EXPECT_EQ(settings.substr(0, kept.size()), kept);
  EXPECT_EQ(settings.substr(kept.size()), std::string(398 - kept.size(), ' '));
}

TEST_F(Startup, MissingOrCorruptDataEndsTheProgram) {
  fs::remove(card_ / "wp.db");
  ProgramRun r = run(TO_MAIN_MENU);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.last().contains("wp.db is missing")) << r.transcript;

  write_empty_database(card_.path());
  write_file(card_ / "sua.db", "changed after sealing");
  r = run(TO_MAIN_MENU);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.last().contains("sua.db is corrupt.")) << r.transcript;
  EXPECT_TRUE(r.last().contains("You may have an old version of the file."));

  fs::remove(card_ / "cyc.db");
  r = run("{Enter}");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.last().contains("cyc.db is missing"));
}

// alert.db (ours) is checked like every optional file: one put beside a database sealed
// without it, or changed after sealing, ends the program; sealed with it, it starts.
TEST_F(Startup, AnAlertFileThatIsNotTheDatabasesOwnEndsTheProgram) {
  write_empty_database(card_.path());
  write_file(card_ / "alert.db", std::string(32, '\0'));
  ProgramRun r = run(TO_MAIN_MENU);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.last().contains("alert.db is corrupt.")) << r.transcript;

  seal_database(card_.path());
  r = run(TO_MAIN_MENU + "{Esc}y");
  EXPECT_NE(r.status, 1) << r.transcript;

  write_file(card_ / "alert.db", std::string(64, '\0'));
  r = run(TO_MAIN_MENU);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.last().contains("alert.db is corrupt.")) << r.transcript;
}

// Whatever the check finds, its message is on the 40 x 16 screen every front-end shows,
// on all three programs (the palmtops' performance hint comes before it), and in the
// terminal after the program has ended.
TEST_F(Startup, IntegrityMessagesStayOnTheScreen) {
  struct Case {
    bool missing;  // else corrupt
    std::string file;
  };
  for (const std::string program : {"crv100", "crv95", "crvpc"}) {
    // The checksum file is the program's own: chk100.db, chk95.db, chkpc.db.
    const std::string checksums = "chk" + program.substr(3) + ".db";
    const Case cases[] = {{true, "map.db"}, {true, "wp.db"},   {true, "cyc.db"},
                          {true, checksums}, {false, "map.db"}, {false, "wp.db"}};
    for (const Case& c : cases) {
      write_empty_database(card_.path());
      if (c.missing)
        fs::remove(card_ / c.file);
      else
        write_file(card_ / c.file, "changed after sealing");
      const std::string message = c.file + (c.missing ? " is missing" : " is corrupt.");
      // The title, the first-run notice, and the palmtops' hint for each of the four files
      // of the card that would be faster in C:\CRV.
      const ProgramRun r = run("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}", program);
      EXPECT_EQ(r.status, 1) << program << " " << message;
      EXPECT_TRUE(r.last().contains(message)) << program << "\n" << r.transcript;
      EXPECT_NE(r.errors.find(message), std::string::npos) << program << "\n" << r.errors;
    }
  }
}

// A zone letter that is no zone ends the program at start-up, whether a home zone is set
// (the clock moves) or not.
TEST_F(Startup, AnInvalidZoneEndsTheProgram) {
  for (const std::string& zones : {std::string("q "), std::string("Zq"), std::string("qE")}) {
    std::string settings = std::string("6.2c") + std::string(394, ' ');
    settings.replace(351, 1, zones.substr(0, 1));
    settings.replace(353, 1, zones.substr(1, 1));
    write_file(card_ / "CRV.MAP", settings);
    const ProgramRun r = run("{Enter}{Enter}{Enter}n{snap}");
    EXPECT_EQ(r.status, 1) << "zones '" << zones << "'\n" << r.transcript;
    EXPECT_TRUE(r.last().contains("Invalid time zone code.")) << zones << "\n" << r.transcript;
  }
}

TEST_F(Startup, ProgramDirectoryComesFirst) {
  // The card's map.db no longer matches its checksum; the copy in C:\CRV\ does and wins.
  write_file(card_ / "map.db", "a stale copy");
  write_file(program_ / "MAP.DB", "");
  const ProgramRun r = run(TO_MAIN_MENU + "{snap}");
  EXPECT_EQ(r.status, 3) << r.transcript;
  EXPECT_TRUE(r.last().contains("NO FLIGHT PLAN"));
}

TEST_F(Startup, PerformanceHintOnThePalmtopOnly) {
  // map.db only on the card: the palmtop builds say it would be faster in C:\CRV.
  const ProgramRun palmtop = run("{Enter}{Enter}{snap}", "crv100");
  ASSERT_GE(palmtop.snaps.size(), 1u);
  EXPECT_TRUE(palmtop.snaps[0].contains("For performance move map.db to c:\\crv")) << palmtop.transcript;
  EXPECT_EQ(palmtop.snaps[0].attrs[13].substr(0, 36), std::string(36, 'I'));

  const ProgramRun pc = run(TO_MAIN_MENU + "{snap}", "crvpc");
  for (const Snap& s : pc.snaps) EXPECT_FALSE(s.contains("For performance"));
  EXPECT_TRUE(pc.last().contains("NO FLIGHT PLAN"));
}

TEST_F(Startup, ScriptEndAndCleanExit) {
  // Esc, Enter on the main menu leaves the program with status 0.
  ProgramRun r = run(TO_MAIN_MENU + "{Esc}{snap}{Enter}");
  EXPECT_EQ(r.status, 0) << r.transcript;
  ASSERT_GE(r.snaps.size(), 2u);
  EXPECT_TRUE(r.snaps[r.snaps.size() - 2].contains("EXIT (Y/N) [Y]"));
  EXPECT_EQ(r.last().header.rfind("=== end status=0", 0), 0u);

  // A script that ends while the program waits for a key ends the run with status 3.
  r = run(TO_MAIN_MENU);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.last().header.rfind("=== end status=3", 0), 0u);
}

}  // namespace

namespace {

TEST(DataCurrency, TheWindowTitleNamesThePeriodAndSaysWhenItIsOver) {
  EXPECT_EQ(database_title("01 JAN 1995 - 31 DEC 1995 ", false), "database valid 01 JAN 1995 - 31 DEC 1995");
  EXPECT_EQ(database_title("01 JAN 1995 - 31 DEC 1995", true), "database valid 01 JAN 1995 - 31 DEC 1995 - EXPIRED");
  EXPECT_EQ(database_title("VALIDITY NOT KNOWN        ", false), "database VALIDITY NOT KNOWN");
}

TEST(DataCurrency, TheEndOfTheValidityPeriodAgainstToday) {
  struct Case {
    const char* validity;
    CivilDay today;
    bool expired;
  };
  const Case cases[] = {
      {"02 OCT 2025 TO 29 OCT 2025", {2025, 10, 29}, false},
      {"02 OCT 2025 TO 29 OCT 2025", {2025, 10, 30}, true},
      {"19 SEP 2013 TO 16 OCT 2013", {1995, 3, 5}, false},  // before the period: not expired
      {"01 JAN 1995 - 31 DEC 1995", {1996, 1, 1}, true},
      {"VALIDITY NOT KNOWN", {2030, 1, 1}, false},
      {"31 FEB 2020", {2030, 1, 1}, false},  // no date at all
  };
  for (const Case& c : cases) {
    const std::string notice = expiry_notice(c.validity, c.today);
    EXPECT_EQ(!notice.empty(), c.expired) << c.validity;
    if (c.expired) {
      EXPECT_NE(notice.find(c.validity), std::string::npos) << notice;
      EXPECT_NE(notice.find("crvdb build"), std::string::npos) << notice;
    }
  }
}

TEST(DataCurrency, AHeadlessRunLeavesTheNoticeOut) {
  // The notice is for a pilot at a terminal or window; scripts read standard error for failures.
  TempDir card;
  TempDir program;
  write_empty_database(card.path());
  const ProgramRun r = run_program("crvpc", "{snap}", card.path(), program.path(), {"--clock", "19990101120000"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.errors.find("expired"), std::string::npos) << r.errors;
}

TEST(DataCurrency, AMissingDatabaseNamesWhereItWasLookedForAndHowToBuildOne) {
  TempDir card;
  TempDir program;
  const ProgramRun r = run_program("crvpc", "{Enter}", card.path(), program.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.last().contains("cyc.db is missing"));
  EXPECT_NE(r.errors.find("the database file cyc.db is missing; looked in\n  " + fs::canonical(card.path()).string() +
                          " (the memory card)\n"),
            std::string::npos)
      << r.errors;
  EXPECT_NE(r.errors.find("crvdb build --from"), std::string::npos) << r.errors;
}

}  // namespace
