// The plan in the running program: restored at start-up with its airway stretches
// rebuilt, written back when the Flight Plan menu is left after a change, and the two
// planning screens reached from the menus.
#include <gtest/gtest.h>

#include "plan/plan_world.h"
#include "support/program_run.h"

namespace {

class PlanProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    write_empty_database(card_.path());
    write_file(card_ / "wp.db", wp_db_bytes(world_fixes()));
    write_file(card_ / "awy.db", awy_db_bytes(world_airways()));
    seal_database(card_.path());
    // The map files in C:\CRV\ as well, so the palmtop builds give no performance hint.
    for (const char* name : {"map.db", "geo.db", "sua.db", "ele.db"}) write_file(program_ / name, "");
  }
  // Starts with the plan block stored in CRV.MAP and answers the plan question.
  ProgramRun run(const std::string& block, const std::string& answer, const std::string& script,
                 const std::string& program = "crvpc") {
    write_file(card_ / "CRV.MAP", settings_bytes(block));
    return run_program(program, "{Enter}" + answer + script, card_.path(), program_.path());
  }
  std::string stored_block() { return read_file(card_ / "CRV.MAP").substr(45, 200); }
  static std::string block(const std::vector<std::string>& slots) {
    std::string all;
    for (const std::string& s : slots) all += s;
    return all + std::string(200 - all.size(), ' ');
  }
  TempDir card_;
  TempDir program_;
};

TEST_F(PlanProgram, StartUpRestoresThePlanWithItsAirways) {
  // Only the ends of the V1 stretch are stored; VQ is not in wp.db and comes back as
  // "?????" without a word, and V1 has a gap after VD (WARNING): one Enter. CRV.MAP keeps
  // the plan as stored while the pilot changes nothing.
  const std::string stored = block({slot("HOME"), slot("VA", "V1"), slot("VE", "V1")});
  for (const char* program : {"crvpc", "crv100", "crv95"}) {
    const ProgramRun r = run(stored, "y", "{Enter}{snap}f{snap}{Esc}{snap}", program);
    ASSERT_EQ(r.snaps.size(), 4u) << program << r.transcript;
    EXPECT_EQ(r.snaps[0].at(0, 0, 11), "HOME  VE   ") << program;
    EXPECT_EQ(r.snaps[1].at(0, 0, 24), "Flight Plan: HOME  VE   ") << program;
    EXPECT_EQ(read_file(card_ / "CRV.MAP"), settings_bytes(stored)) << program;
  }
}

// A stored plan that names a fix the database no longer holds (after a database update):
// the fix is shown as "?????", and CRV.MAP keeps the plan as it was stored until the pilot
// changes it.
TEST_F(PlanProgram, AStoredFixTheDatabaseLostStaysStored) {
  const std::string stored = block({slot("HOME"), slot("NOPE"), slot("FAR")});
  std::string settings = settings_bytes(stored);
  settings.replace(36, 3, "100");  // a planned TAS: Modify opens the table
  for (const char* program : {"crvpc", "crv100", "crv95"}) {
    write_file(card_ / "CRV.MAP", settings);
    const ProgramRun r = run_program(program, "{Enter}Y{snap}{Enter}{snap}fm{snap}{Esc}{Esc}{snap}", card_.path(),
                                     program_.path());
    ASSERT_EQ(r.snaps.size(), 5u) << program << r.transcript;
    EXPECT_EQ(r.snaps[0].at(0, 8, 23), "Checking Flight Plan...") << program;
    EXPECT_EQ(r.snaps[0].at(3, 0, 40), "           Searching for NOPE           ") << program;
    EXPECT_EQ(r.snaps[0].at(5, 15, 9), "NOT FOUND") << program;
    EXPECT_EQ(r.snaps[1].at(0, 0, 11), "HOME  FAR  ") << program;
    EXPECT_EQ(r.snaps[2].at(2, 1, 6), "?????\u2502") << program;
    EXPECT_EQ(read_file(card_ / "CRV.MAP"), settings) << program;
  }
  // Once the pilot changes the plan, it is written as it now is, the lost fix under the
  // name it was stored with, so that it is found again once the database has it.
  const ProgramRun changed = run(stored, "Y", "{Enter}fr{Esc}");
  EXPECT_EQ(stored_block(), block({slot("FAR"), slot("NOPE"), slot("HOME")}));

  // Any key but Y skips the restore, and the stored plan stays.
  const ProgramRun skipped = run(block({slot("HOME")}), "n", "{snap}f{Esc}");
  EXPECT_EQ(skipped.snaps.at(0).at(0, 0, 14), "NO FLIGHT PLAN");
  EXPECT_EQ(stored_block(), block({slot("HOME")}));
}

TEST_F(PlanProgram, ReversedOrEmptiedPlanIsWrittenBack) {
  const std::string plan = block({slot("HOME"), slot("FAR"), slot("ALFA")});
  ProgramRun r = run(plan, "y", "fr{snap}{Esc}{snap}");
  ASSERT_EQ(r.snaps.size(), 3u) << r.transcript;
  EXPECT_EQ(r.snaps[0].at(0, 0, 24), "Flight Plan: ALFA  HOME ");
  EXPECT_EQ(r.snaps[1].at(0, 0, 11), "ALFA  HOME ");
  EXPECT_EQ(stored_block(), block({slot("ALFA"), slot("FAR"), slot("HOME")}));

  // New empties the plan even when the editor is left at once (Esc on Planned Wind & TAS).
  r = run(plan, "y", "fn{Esc}{snap}{Esc}{snap}");
  ASSERT_EQ(r.snaps.size(), 3u) << r.transcript;
  EXPECT_EQ(r.snaps[0].at(0, 0, 27), "Flight Plan: NO FLIGHT PLAN");
  EXPECT_EQ(stored_block(), std::string(200, ' '));

  // Leaving the menu writes nothing when nothing changed (reversed twice is as it was).
  // " HOME" reads as HOME, but would be stored as "HOME ".
  const std::string settings = settings_bytes(block({slot(" HOME"), slot("FAR"), slot("ALFA")}));
  write_file(card_ / "CRV.MAP", settings);
  r = run_program("crvpc", "{Enter}yfrr{Esc}", card_.path(), program_.path());
  EXPECT_EQ(read_file(card_ / "CRV.MAP"), settings);
}

TEST_F(PlanProgram, PlanningScreensStoreTheirValues) {
  const ProgramRun wind = run("", "n", "fp{snap}270{Enter}20{Enter}100{Enter}{snap}{Esc}");
  ASSERT_EQ(wind.snaps.size(), 3u) << wind.transcript;
  EXPECT_EQ(wind.snaps[0].at(0, 11, 18), "PLANNED WIND & TAS");
  EXPECT_EQ(wind.snaps[1].at(7, 14, 18), "Planned Wind & TAS");  // back on the menu
  EXPECT_EQ(read_file(card_ / "CRV.MAP").substr(36, 9), "100 20270");

  const ProgramRun vnav = run("", "n", "sv{snap}3{Enter}25{Enter}{snap}");
  ASSERT_EQ(vnav.snaps.size(), 3u) << vnav.transcript;
  EXPECT_EQ(vnav.snaps[0].at(0, 11, 18), "VNAV PROFILE SETUP");
  EXPECT_EQ(vnav.snaps[1].at(4, 14, 13), "Vnav Profiles");
  EXPECT_EQ(read_file(card_ / "CRV.MAP").substr(20, 4), "3025");
}

}  // namespace
