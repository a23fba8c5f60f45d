// Saved flight plans: the SAVE screen with its name field and overwrite question, the
// paged LOAD and DELETE chooser, and saves that fail on a full or missing card.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>

#include "nav/targets.h"
#include "plan/flight_plan.h"
#include "plan/plan_screens.h"
#include "plan/plan_world.h"
#include "support/program_run.h"
#include "ui/screen.h"

namespace {

namespace fs = std::filesystem;
using Idents = std::vector<std::string>;
using Names = std::set<std::string>;

std::string row_of(const std::string& screen, int row) {
  return screen.substr(static_cast<std::size_t>(row) * 41, 40);
}

// A list row: the two 20-column halves.
std::string list_row(const std::string& left, const std::string& right = "") {
  return left + std::string(20 - left.size(), ' ') + right + std::string(20 - right.size(), ' ');
}

std::string block_of(const Idents& idents, const std::string& airway = "") {
  std::string block;
  for (const std::string& ident : idents) block += slot(ident, airway);
  return block + std::string(200 - block.size(), ' ');
}

class PlanFiles : public ::testing::Test {
 protected:
  void SetUp() override { set_video_mode(7); }
  void TearDown() override { EXPECT_EQ(host_.keys_left(), 0u); }

  // The files of the card other than the world's own.
  Names card_files() const {
    Names names;
    for (const auto& entry : fs::directory_iterator(card_.path())) {
      const std::string name = entry.path().filename().string();
      if (name != "wp.db" && name != "awy.db" && name != "CRV.MAP") names.insert(name);
    }
    return names;
  }
  std::string card_file(const std::string& name) const { return read_file(card_.path() / name); }
  void run(void (*screen)(), const std::string& keys) {
    host_.screens.clear();
    host_.type(keys);
    screen();
  }
  void choose(PlanFileChoice choice, const std::string& keys) {
    host_.screens.clear();
    host_.type(keys);
    choose_plan_file(choice);
  }

  RecordingHost host_;
  WorldCard card_;
};

TEST_F(PlanFiles, SaveThenLoadGivesThePlanBack) {
  // An airway stretch is stored as its fixes with the airway name and rebuilt on loading.
  make_plan({"HOME", "ALFA", "BRAVO", "CHRLY", "FAR"});
  for (int k : {1, 2, 3}) std::snprintf(flight_plan.entries[k].airway, 6, "A1   ");
  run(save_plan_file, "kbos-1{Enter}");
  EXPECT_EQ(row_of(host_.screens.at(0), 0), "            SAVE FLIGHT PLAN            ");
  EXPECT_EQ(row_of(host_.screens.at(0), 4).substr(12, 15), "Name [        ]");
  ASSERT_EQ(card_files(), (Names{"KBOS-1.FPM"}));
  EXPECT_EQ(card_file("KBOS-1.FPM"),
            slot("HOME") + slot("ALFA", "A1") + slot("BRAVO", "A1") + slot("CHRLY", "A1") +
                slot("FAR") + std::string(150, ' '));

  make_plan({"VA"});
  std::strcpy(active_leg.to_ident, "VA   ");
  choose(PlanFileChoice::load, "1{Enter}");
  EXPECT_EQ(row_of(host_.screens.at(0), 0), "            LOAD FLIGHT PLAN            ");
  EXPECT_EQ(plan_idents(), (Idents{"HOME", "ALFA", "BRAVO", "CHRLY", "FAR"}));
  EXPECT_STREQ(flight_plan.entries[1].airway_next, "BRAVO");
  // A loaded plan is flown from its first leg, to its destination.
  EXPECT_EQ(active_leg.leg_index, 1);
  EXPECT_STREQ(active_leg.from_ident, "HOME ");
  EXPECT_STREQ(active_leg.to_ident, "ALFA ");
  EXPECT_STREQ(info_waypoint.info_ident, "FAR  ");

  // An empty plan is saved as 200 blanks and loads as an empty plan.
  flight_plan.count = 0;
  run(save_plan_file, "empty{Enter}");
  EXPECT_EQ(card_file("EMPTY.FPM"), std::string(200, ' '));
  make_plan({"VA"});
  choose(PlanFileChoice::load, "1{Enter}");
  EXPECT_EQ(flight_plan.count, 0);
}

TEST_F(PlanFiles, NameFieldBuildsNamesFromAllowedCharactersOnly) {
  struct Case {
    const char* keys;
    const char* saved;  // nullptr: nothing written
  };
  const Case cases[] = {
      {"kbos-1{Enter}", "KBOS-1.FPM"},
      {"a.b/c*d?e{F1}", "ABCDE.FPM"},             // refused characters are not typed
      {"123456789{Enter}", "12345679.FPM"},       // the last position is typed over
      {"{Right}{Right}x{Enter}", "X.FPM"},        // leading blanks go
      {"ab{Right}cd{Enter}xy{Enter}", "XY.FPM"},  // a gap is refused, the pilot types again
      {"ab{Right}cd{Enter}{Esc}", nullptr},
      {"{Enter}", nullptr},
      {"{Right}{Enter}", nullptr},
      {"kbos{Esc}", nullptr},
  };
  make_plan({"HOME"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    for (const std::string& name : card_files()) fs::remove(card_.path() / name);
    run(save_plan_file, c.keys);
    EXPECT_EQ(card_files(), c.saved ? Names{c.saved} : Names{});
    EXPECT_EQ(host_.keys_left(), 0u);
  }
  run(save_plan_file, "ab{Right}cd{Enter}{Esc}");
  EXPECT_EQ(row_of(host_.screens.back(), 8), "       Name: A-Z, 0-9 and - only        ");
}

TEST_F(PlanFiles, OverwriteQuestion) {
  struct Case {
    const char* existing;
    const char* answer;
    bool replaced;
  };
  const Case cases[] = {
      {"KBOS.FPM", "{Enter}", true},  {"KBOS.FPM", "y{F1}", true},
      {"KBOS.FPM", "N{Enter}", false}, {"KBOS.FPM", "n{Enter}", false},
      {"KBOS.FPM", "{Esc}", false},
      {"kbos.fpm", "{Enter}", true},  // the existing name is found without regard to case
  };
  const std::string old_block = block_of({"FAR"});
  make_plan({"HOME"});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.existing) + " " + c.answer);
    for (const std::string& name : card_files()) fs::remove(card_.path() / name);
    card_.write(c.existing, old_block);
    run(save_plan_file, std::string("kbos{Enter}") + c.answer);
    EXPECT_EQ(row_of(host_.first_with("Overwrite"), 6).substr(6, 28), "Overwrite existing file? [Y]");
    EXPECT_EQ(card_files(), Names{c.existing});
    EXPECT_EQ(card_file(c.existing), c.replaced ? block_of({"HOME"}) : old_block);
  }
}

// 25 plans P01 to P25 (some spelt in lower case), each holding a different waypoint, and
// files that are no plans.
class PlanChooser : public PlanFiles {
 protected:
  void SetUp() override {
    PlanFiles::SetUp();
    for (int k = 1; k <= 25; ++k) {
      char name[16];
      std::snprintf(name, sizeof name, k % 5 == 3 ? "p%02d.fpm" : "P%02d.FPM", k);
      card_.write(name, block_of({ident_of(k)}));
    }
    card_.write("NOTES.TXT", "");
    card_.write("P26.FPMX", block_of({"HOME"}));
    fs::create_directory(card_.path() / "P27.FPM");
  }
  static std::string ident_of(int k) { return world_fixes().at(static_cast<std::size_t>(k)).ident; }
};

TEST_F(PlanChooser, PagesOfTwentyInNameOrder) {
  choose(PlanFileChoice::load, "{Enter}{Enter}");
  ASSERT_EQ(host_.screens.size(), 2u);  // one for each key asked for
  const std::string& first = host_.screens[0];
  EXPECT_EQ(row_of(first, 2), list_row(" 1. P01", " 2. P02"));
  EXPECT_EQ(row_of(first, 3), list_row(" 3. p03", " 4. P04"));
  EXPECT_EQ(row_of(first, 11), list_row("19. P19", "20. P20"));
  EXPECT_EQ(row_of(first, 12), std::string(40, ' '));
  EXPECT_EQ(row_of(first, 14), "    Your Choice? (\x11\xD9 for more) [  ]     ");
  const std::string& second = host_.screens[1];
  EXPECT_EQ(row_of(second, 0), "            LOAD FLIGHT PLAN            ");
  EXPECT_EQ(row_of(second, 2), list_row("21. P21", "22. P22"));
  EXPECT_EQ(row_of(second, 4), list_row("25. P25"));
  EXPECT_EQ(row_of(second, 7), "           Your Choice? [  ]            ");
  EXPECT_EQ(flight_plan.count, 0);
}

TEST_F(PlanChooser, AnswersPickByNumberAcrossPages) {
  struct Case {
    const char* keys;
    int loaded;  // 0: nothing loaded
  };
  const Case cases[] = {
      {"1{Enter}", 1},       {"20{Enter}", 20},  {"3{F1}", 3},     {"{Enter}21{Enter}", 21},
      {"{Enter}25{Enter}", 25}, {"21{Enter}", 0}, {"0{Enter}", 0},  {"{Esc}", 0},
      {"{Enter}26{Enter}", 0},  {"{Enter}{Esc}", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    make_plan({"HOME", "FAR"});
    choose(PlanFileChoice::load, c.keys);
    EXPECT_EQ(plan_idents(), c.loaded ? Idents{ident_of(c.loaded)} : (Idents{"HOME", "FAR"}));
    EXPECT_EQ(host_.keys_left(), 0u);
  }
}

TEST_F(PlanChooser, DeleteShowsTheListAnew) {
  // A screen is kept for each key asked for: 3 Enter on the list, Enter on the list
  // shown anew, 2 1 Enter on its second page, Esc on the list after that.
  choose(PlanFileChoice::remove, "3{Enter}{Enter}21{Enter}{Esc}");
  ASSERT_EQ(host_.screens.size(), 7u);
  EXPECT_EQ(row_of(host_.screens[0], 0), "           DELETE FLIGHT PLAN           ");
  // After P03 went, P04 is number 3 and the second page starts at P22.
  EXPECT_EQ(row_of(host_.screens[2], 3), list_row(" 3. P04", " 4. P05"));
  EXPECT_EQ(row_of(host_.screens[3], 2), list_row("21. P22", "22. p23"));
  Names left = card_files();
  EXPECT_EQ(left.count("p03.fpm"), 0u);
  EXPECT_EQ(left.count("P22.FPM"), 0u);
  EXPECT_EQ(left.size(), 23u + 3u);  // 23 plans and the three that are none

  choose(PlanFileChoice::remove, "0{Enter}");  // out of range: nothing goes
  EXPECT_EQ(card_files(), left);
}

TEST_F(PlanFiles, NoSavedPlans) {
  card_.write("ONLY.FPM", block_of({"HOME"}));
  choose(PlanFileChoice::remove, "1{Enter}{Enter}");
  EXPECT_EQ(card_files(), Names{});
  EXPECT_EQ(row_of(host_.screens.back(), 4), "         NO SAVED FLIGHT PLANS          ");
  choose(PlanFileChoice::load, "{Enter}");
  EXPECT_EQ(row_of(host_.screens.back(), 4), "         NO SAVED FLIGHT PLANS          ");
}

// Makes every write past `bytes` of a file fail, as on a full card, while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_signal_);
  }

 private:
  rlimit previous_{};
  void (*previous_signal_)(int);
};

TEST_F(PlanFiles, SaveThatCannotBeWrittenIsReportedAndLosesNothing) {
  const std::string old_block = block_of({"FAR"});
  make_plan({"HOME", "VA", "FAR"});
  FlightPlan before;
  std::memcpy(&before, &flight_plan, sizeof before);
  for (rlim_t fits : {0, 100, 199}) {
    SCOPED_TRACE(fits);
    card_.write("KBOS.FPM", old_block);
    {
      FileSizeLimit full(fits);
      run(save_plan_file, "kbos{Enter}{Enter}{Enter}");
    }
    EXPECT_EQ(row_of(host_.screens.back(), 8), "           KBOS.FPM NOT SAVED           ");
    EXPECT_EQ(card_files(), Names{"KBOS.FPM"});
    EXPECT_EQ(card_file("KBOS.FPM"), old_block);
    EXPECT_EQ(std::memcmp(&before, &flight_plan, sizeof before), 0);
  }

  // A card directory that is gone takes no file at all.
  fs::create_directory(card_.path() / "gone");
  fs::current_path(card_.path() / "gone");
  fs::remove(card_.path() / "gone");
  run(save_plan_file, "kbos{Enter}{Enter}");
  fs::current_path(card_.path());
  EXPECT_EQ(row_of(host_.screens.back(), 9), "      Card full or write-protected      ");
  EXPECT_EQ(std::memcmp(&before, &flight_plan, sizeof before), 0);
}

// The test world's fixes and airways on the card, sealed, and empty map files in the
// program directory: what the running program needs for the plan screens.
void write_plan_world(const TempDir& card, const TempDir& program_dir) {
  write_empty_database(card.path());
  write_file(card / "wp.db", wp_db_bytes(world_fixes()));
  write_file(card / "awy.db", awy_db_bytes(world_airways()));
  seal_database(card.path());
  for (const char* name : {"map.db", "geo.db", "sua.db", "ele.db"}) write_file(program_dir / name, "");
}

// The three screens from the Flight Plan Files menu of the running program.
TEST(PlanFilesProgram, SaveLoadAndDeleteFromTheMenu) {
  TempDir card;
  TempDir program_dir;
  write_plan_world(card, program_dir);
  const auto run = [&](const std::string& block, const std::string& script) {
    write_file(card / "CRV.MAP", settings_bytes(block));
    return run_program("crvpc", "{Enter}" + script, card.path(), program_dir.path());
  };

  ProgramRun r = run(slot("HOME") + slot("FAR"), "yff{snap}strip{snap}{Enter}");
  ASSERT_EQ(r.snaps.size(), 3u) << r.transcript;
  EXPECT_EQ(r.snaps[0].at(0, 11, 17), "Flight Plan Files");
  EXPECT_EQ(r.snaps[1].at(4, 12, 14), "Name [TRIP    ");
  EXPECT_EQ(read_file(card / "TRIP.FPM"), block_of({"HOME", "FAR"}));

  r = run("", "nffl{snap}1{Enter}{Esc}{snap}");
  ASSERT_EQ(r.snaps.size(), 3u) << r.transcript;
  EXPECT_EQ(r.snaps[0].at(2, 0, 8), " 1. TRIP");
  EXPECT_EQ(r.snaps[1].at(0, 0, 24), "Flight Plan: HOME  FAR  ");

  r = run("", "nffd1{Enter}{snap}{Enter}");
  ASSERT_EQ(r.snaps.size(), 2u) << r.transcript;
  EXPECT_EQ(r.snaps[0].at(4, 9, 21), "NO SAVED FLIGHT PLANS");
  EXPECT_FALSE(fs::exists(card / "TRIP.FPM"));
}

// Loading a plan file that cannot be read, on each program: the plan in memory, CRV.MAP
// and the file stay byte for byte as they were, and the screen names what failed.
TEST(PlanFilesProgram, AFileThatCannotBeReadLeavesEverything) {
  TempDir card;
  TempDir program_dir;
  write_plan_world(card, program_dir);
  const std::string settings = settings_bytes(slot("HOME") + slot("FAR"));
  struct Case {
    std::string bytes;
    std::string keys;  // after choosing the file
    int row;
    std::string message;
  };
  const Case cases[] = {
      {block_of({"HOME", "NOPE"}), "{Enter}{snap}{Enter}", 7, "     TRIP.FPM NOT LOADED     "},
      {"", "{snap}{Enter}", 4, "NO FLIGHT PLAN IN TRIP.FPM"},
      {slot("HOME") + slot("FAR"), "{snap}{Enter}", 4, "NO FLIGHT PLAN IN TRIP.FPM"},
      {std::string(200, '\0'), "{snap}{Enter}", 4, "NO FLIGHT PLAN IN TRIP.FPM"},
  };
  for (const char* program : {"crvpc", "crv100", "crv95"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(program) + " " + std::to_string(c.bytes.size()));
      write_file(card / "CRV.MAP", settings);
      write_file(card / "TRIP.FPM", c.bytes);
      const ProgramRun r =
          run_program(program, "{Enter}yffl1{Enter}" + c.keys + "{Esc}{Esc}{snap}", card.path(), program_dir.path());
      ASSERT_EQ(r.snaps.size(), 3u) << r.transcript;
      EXPECT_TRUE(r.snaps[0].contains(c.message)) << r.transcript;
      EXPECT_EQ(r.snaps[0].at(c.row, (40 - static_cast<int>(c.message.size())) / 2,
                              static_cast<int>(c.message.size())),
                c.message);
      EXPECT_EQ(r.snaps[1].at(0, 0, 11), "HOME  FAR  ");  // the plan as it was
      EXPECT_EQ(read_file(card / "CRV.MAP"), settings);
      EXPECT_EQ(read_file(card / "TRIP.FPM"), c.bytes);
    }
  }
}

}  // namespace
