// The plan in the running program: restored at start-up with its airway stretches
// rebuilt, written back when the Flight Plan menu is left, and the two planning screens
// reached from the menus.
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
  // Only the ends of the V1 stretch are stored; VQ is not in wp.db (NOT FOUND) and V1 has
  // a gap after VD (WARNING): two Enters.
  for (const char* program : {"crvpc", "crv95"}) {
    const ProgramRun r = run(block({slot("HOME"), slot("VA", "V1"), slot("VE", "V1")}), "y",
                             "{Enter}{Enter}{snap}f{snap}{Esc}{snap}", program);
    ASSERT_EQ(r.snaps.size(), 4u) << program << r.transcript;
    EXPECT_EQ(r.snaps[0].at(0, 0, 11), "HOME  VE   ") << program;
    EXPECT_EQ(r.snaps[1].at(0, 0, 24), "Flight Plan: HOME  VE   ") << program;
    EXPECT_EQ(stored_block(), block({slot("HOME"), slot("VA", "V1"), slot("VB", "V1"), slot("VC", "V1"),
                                     slot("VD", "V1"), slot("?????", "V1"), slot("VE", "V1")}))
        << program;
  }
}

TEST_F(PlanProgram, ChecksAndRejectsAtStartUp) {
  const std::string bad = block({slot("HOME"), slot("NOPE")});
  const ProgramRun r = run(bad, "Y", "{snap}{Enter}{snap}{Enter}{snap}");
  ASSERT_EQ(r.snaps.size(), 4u) << r.transcript;
  EXPECT_EQ(r.snaps[0].at(0, 8, 23), "Checking Flight Plan...");
  EXPECT_EQ(r.snaps[0].at(5, 15, 9), "NOT FOUND");
  EXPECT_EQ(r.snaps[1].at(3, 5, 30), "NOPE REJECTED FROM FLIGHT PLAN");
  EXPECT_EQ(r.snaps[1].at(5, 10, 20), "FLIGHT PLAN REJECTED");
  EXPECT_EQ(r.snaps[2].at(0, 0, 14), "NO FLIGHT PLAN");
  // Nothing is written until the pilot leaves the Flight Plan menu.
  EXPECT_EQ(read_file(card_ / "CRV.MAP"), settings_bytes(bad));

  // Any key but Y skips the restore.
  const ProgramRun skipped = run(block({slot("HOME")}), "n", "{snap}");
  EXPECT_EQ(skipped.last().at(0, 0, 14), "NO FLIGHT PLAN");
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

  // Leaving the menu writes the plan even when nothing changed.
  r = run(plan, "y", "fe{Esc}{Esc}{snap}");
  EXPECT_EQ(stored_block(), plan);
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
