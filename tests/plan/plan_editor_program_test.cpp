// The flight plan editor in the running program, on the test world of tests/fixtures:
// building a plan by ident, airway, city and name, paging, the airway stretches, the keys
// that show nothing, and bad input that leaves the plan as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "db/fields.h"
#include "db/records.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

// The plan block: slots of ident and airway, each padded to 5, then blanks to 200.
std::string block(const std::vector<std::pair<std::string, std::string>>& slots) {
  std::string all;
  for (const auto& [ident, airway] : slots) {
    char text[11];
    std::snprintf(text, sizeof text, "%-5.5s%-5.5s", ident.c_str(), airway.c_str());
    all += text;
  }
  return all + std::string(200 - all.size(), ' ');
}

std::string plain_block(const std::vector<std::string>& idents) {
  std::vector<std::pair<std::string, std::string>> slots;
  for (const std::string& ident : idents) slots.push_back({ident, ""});
  return block(slots);
}

// 18 waypoints of the world, none on V1 but the last one, TWV, where V1 begins.
const std::vector<std::string> EIGHTEEN = {"4250N", "CHRLY", "DM",   "ECHOO", "GLD1", "H01",
                                           "KBAD",  "KCLS",  "KMIL", "KSML",  "KTVP", "KTWR",
                                           "ND",    "S01",   "TAC",  "TW",    "ZULU1", "TWV"};

class EditorProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& file : fs::directory_iterator(fixture_database())) fs::copy(file.path(), card_ / file.path().filename().string());
  }
  // Starts with the plan block stored (restored at start-up unless empty), the planned
  // TAS text `tas` and no wind, and opens the Flight Plan menu.
  ProgramRun run(const std::string& plan, const std::string& script, const std::string& tas = "100",
                 const std::string& program = "crvpc") {
    std::string settings = first_run_settings();
    settings.replace(36, 9, tas + std::string(3 - tas.size(), ' ') + "  0  0");
    settings.replace(45, 200, plan);
    write_file(card_ / "CRV.MAP", settings);
    const bool restore = plan != std::string(200, ' ');
    return run_program(program, std::string("{Enter}") + (restore ? "y" : "n") + "f" + script, card_.path(),
                       program_.path());
  }
  std::string stored_block() { return read_file(card_ / "CRV.MAP").substr(45, 200); }
  // The table's rows 1 to 14 of a snap, trailing blanks cut, empty rows left out.
  static std::vector<std::string> rows(const Snap& snap) {
    std::vector<std::string> out;
    for (int r = 1; r <= 14; ++r) {
      std::string row = snap.row(r);
      row.erase(row.find_last_not_of(' ') + 1);
      if (!row.empty()) out.push_back(row);
    }
    return out;
  }

  // The table without the marker column.
  static std::vector<std::string> table(const Snap& snap) {
    std::vector<std::string> out;
    for (int r = 1; r <= 14; ++r) out.push_back(snap.at(r, 1, 39));
    return out;
  }

  TempDir card_;
  TempDir program_;
};

TEST_F(EditorProgram, OpensWithThePlannedWindUntilThereIsATas) {
  const ProgramRun r = run(plain_block({}), "m{snap}{Esc}{snap}n{Enter}{Enter}120{Enter}{snap}", "0");
  ASSERT_EQ(r.snaps.size(), 4u) << r.transcript;
  EXPECT_EQ(r.snaps[0].at(0, 11, 18), "PLANNED WIND & TAS");
  EXPECT_EQ(r.snaps[1].at(0, 0, 12), "Flight Plan:");  // Esc: no table
  // The empty plan: header, the append row with the marker, footer.
  const Snap& table = r.snaps[2];
  EXPECT_EQ(table.row(0), " IDENT│GS │TTRK/MV│   LEG    │  TOTAL   ");
  EXPECT_EQ(table.row(1), "►        Press ENTER to add WP          ");
  EXPECT_EQ(table.row(15), "F1=SAVE F2=VIEW F3=AIRWAY F4=INFO       ");
  EXPECT_EQ(rows(table).size(), 1u);
  EXPECT_EQ(read_file(card_ / "CRV.MAP").substr(36, 3), "120");
}

TEST_F(EditorProgram, BuildsAPlanByIdentAirwayCityAndName) {
  // The names, cities and airways in C:\CRV\, as the palmtop keeps them.
  for (const char* name : {"AWY.DB", "NAME.DB", "CITY.DB"}) fs::rename(card_ / name, program_ / name);
  const ProgramRun r = run(plain_block({}),
                           "n{Enter}TWV{Enter}{Enter}"                            // by ident
                           "{Down}{Enter}/A{Enter}V1{Enter}PLN{Enter}"            // V1 to PLN
                           "{Down}{Down}{Down}{Enter}/C{Enter}SMALLVILLE{Enter}1{Enter}"  // KSML
                           "{Down}{Enter}/N{Enter}TOWERED{Enter}1{snap}{Enter}"   // KTWR
                           "{snap}{F3}{snap}{Esc}{Esc}");
  ASSERT_EQ(r.snaps.size(), 4u) << r.transcript;
  EXPECT_EQ(r.snaps[0].at(6, 16, 7), "AIRPORT");
  EXPECT_EQ(r.snaps[0].at(8, 5, 30), "KTWR  TOWERED RUNWAY TEST INTL");
  EXPECT_EQ(r.snaps[0].at(10, 16, 8), "ACCEPTED");
  const std::vector<std::string> view0 = {
      " TWV  │100│323/15W│   4  0:02│   4  0:02", " ALPHA│100│304/===│   5  0:03│   9  0:05",
      " BRAVO│100│294/===│   7  0:04│  16  0:09", " PLN  │100│141/14W│   7  0:04│  24  0:14",
      " KSML │100│131/14W│   9  0:05│  33  0:19", "►KTWR │"};
  EXPECT_EQ(rows(r.snaps[1]), view0);
  // The airway view: V1 with the MEA of each segment flown against the file's order.
  const std::vector<std::string> view1 = {
      " TWV  │V1   │ 2500│   4  0:02│   4  0:02", " ALPHA│V1   │ 3000│   5  0:03│   9  0:05",
      " BRAVO│V1   │ 4000│   7  0:04│  16  0:09", " PLN  │     │     │   7  0:04│  24  0:14",
      " KSML │     │     │   9  0:05│  33  0:19", "►KTWR │"};
  EXPECT_EQ(rows(r.snaps[2]), view1);
  EXPECT_EQ(stored_block(), block({{"TWV", "V1"}, {"ALPHA", "V1"}, {"BRAVO", "V1"}, {"PLN", "V1"},
                                   {"KSML", ""}, {"KTWR", ""}}));
}

TEST_F(EditorProgram, PagesOfFourteenAndTheAppendRow) {
  std::vector<std::string> fifteen(EIGHTEEN.begin(), EIGHTEEN.begin() + 15);
  ProgramRun r = run(plain_block(fifteen), "m{PgDn}{snap}{Down}{snap}{Down}{PgDn}{snap}{PgUp}{Up}{snap}");
  ASSERT_EQ(r.snaps.size(), 5u) << r.transcript;
  EXPECT_EQ(rows(r.snaps[0]), std::vector<std::string>{"►TAC  │"});  // the 15th entry
  EXPECT_EQ(r.snaps[1].row(2), "►        Press ENTER to add WP          ");
  EXPECT_EQ(r.snaps[2].at(1, 0, 6), "►TAC  ");  // Down wraps; there is no page 2
  EXPECT_EQ(rows(r.snaps[3]).size(), 14u);
  EXPECT_EQ(r.snaps[3].at(14, 0, 6), "►S01  ");  // Up from the top: the last row

  fifteen.pop_back();
  r = run(plain_block(fifteen), "m{PgDn}{snap}{PgDn}{Down}{snap}");
  ASSERT_EQ(r.snaps.size(), 3u) << r.transcript;
  EXPECT_EQ(rows(r.snaps[0]), std::vector<std::string>{"►        Press ENTER to add WP"});
  EXPECT_EQ(r.snaps[1].row(1), r.snaps[0].row(1));  // nothing further
}

TEST_F(EditorProgram, AirwayStretchesInsertAndDelete) {
  // KTWR, then V1 from TWV to PLN, rebuilt at start-up.
  const std::string plan = block({{"KTWR", ""}, {"TWV", "V1"}, {"PLN", "V1"}});
  const ProgramRun r = run(plan,
                           "m{snap}{Down}{Down}{Enter}{snap}"  // inside the stretch: nothing
                           "{Up}{Enter}{snap}{Esc}{snap}"      // at its start: asks; Esc adds nothing
                           "{Down}{Down}{Del}{snap}");         // an airway fix: the whole airway
  ASSERT_EQ(r.snaps.size(), 6u) << r.transcript;
  ASSERT_EQ(rows(r.snaps[0]).size(), 5u) << r.transcript;
  EXPECT_EQ(r.snaps[1].at(3, 0, 6), "►ALPHA");
  EXPECT_EQ(table(r.snaps[1]), table(r.snaps[0]));
  EXPECT_EQ(r.snaps[2].row(2), " [     ]← enter ident or /N or /C or /A ");
  EXPECT_EQ(r.snaps[2].at(3, 1, 5), "TWV  ");
  EXPECT_EQ(r.snaps[3].at(2, 0, 4), "►TWV");
  EXPECT_EQ(table(r.snaps[3]), table(r.snaps[0]));
  // Only KTWR is left, and the cursor is back on the first row.
  EXPECT_EQ(rows(r.snaps[4]), std::vector<std::string>{"►KTWR │"});
  EXPECT_EQ(plan, stored_block());  // nothing written while the menu is open
}

TEST_F(EditorProgram, KeysThatHaveNothingToShow) {
  // An airway through a fix that is not in wp.db, which becomes "?????", and a user
  // waypoint. AWY.DB is sorted on the airway name: Q1 goes between J2 and V1.
  std::string airways = read_file(card_ / "AWY.DB");
  std::string q1;
  for (const auto& [fix, lat, lon] : {std::tuple{"TWV", 42.05, 71.0}, {"QQQQQ", 42.1, 71.2}, {"PLN", 42.2, 71.3}}) {
    AirwayPoint point;
    set_padded(point.airway, "Q1");
    set_padded(point.fix, fix);
    point.keep = 'N';
    point.lat = to_db_units(lat);
    point.lon = to_db_units(lon);
    std::uint8_t bytes[AirwayPoint::SIZE];
    encode_record(point, bytes);
    q1.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  write_file(card_ / "AWY.DB", airways.insert(3 * AirwayPoint::SIZE, q1));
  seal_database(card_.path());
  Waypoint user;
  set_padded(user.ident, "*HOME");
  user.lat = to_db_units(42.0);
  user.lon = to_db_units(71.1);
  std::uint8_t bytes[Waypoint::SIZE];
  encode_record(user, bytes);
  write_file(card_ / "USER.DB", std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));

  const ProgramRun r = run(plain_block({"TWV"}),
                           "m{F2}{snap}"                                         // one entry: no view
                           "{Down}{Enter}/A{Enter}Q1{Enter}PLN{Enter}{Enter}"   // QQQQQ NOT FOUND
                           "{Down}{Down}{Enter}*HOME{Enter}{snap}"               // no ACCEPTED for "*"
                           "{Up}{Up}{F4}{snap}{Down}{Down}{F4}{snap}{Down}{F4}{snap}"
                           "{Up}{Up}{Up}{Up}{F4}{snap}");
  ASSERT_EQ(r.snaps.size(), 7u) << r.transcript;
  EXPECT_NE(r.snaps[0].header.find("mode=text"), std::string::npos);
  EXPECT_EQ(rows(r.snaps[0]), std::vector<std::string>{"►TWV  │"});
  const std::vector<std::string> plan = {"TWV  ", "?????", "PLN  ", "*HOME"};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(r.snaps[1].at(k + 1, 1, 5), plan[k]) << k;
  // "?????" has no variation of its own: it shows as an intersection does.
  EXPECT_EQ(r.snaps[1].at(2, 15, 3), "===");
  // F4 on "?????", on "*HOME" and on the append row leaves the table as it is.
  EXPECT_EQ(r.snaps[2].at(2, 0, 6), "►?????");
  EXPECT_EQ(table(r.snaps[2]), table(r.snaps[1]));
  EXPECT_EQ(r.snaps[3].at(4, 0, 6), "►*HOME");
  EXPECT_EQ(r.snaps[4].at(5, 0, 1), "►");
  EXPECT_EQ(table(r.snaps[4]).back(), table(r.snaps[1]).back());
  // On a navaid it shows the facility page.
  EXPECT_EQ(r.snaps[5].at(0, 0, 13), "TWV   VOR/DME");
}

TEST_F(EditorProgram, BadInputLeavesThePlanAsItWas) {
  const std::string eighteen = plain_block(EIGHTEEN);
  const ProgramRun r = run(eighteen,
                           "m{PgDn}{Up}{snap}"
                           "{Enter}/A{Enter}V1{Enter}PLN{Enter}{snap}{Enter}"  // would pass 20
                           "{Enter}/A{Enter}XX{Enter}{Enter}"                  // no such airway
                           "{Enter}/A{Enter}V1{Enter}KTWR{Enter}{Enter}"       // KTWR is not on V1
                           "{Enter}/C{Enter}NOWHERE{Enter}{Enter}"             // no match
                           "{Enter}NOPE{Enter}{Enter}"                         // not found
                           // Esc at every prompt, Q in the search, an unknown command.
                           "{Enter}{Esc}{Enter}/A{Enter}{Esc}{Enter}/A{Enter}*{Enter}{Esc}"
                           "{Enter}/A{Enter}V1{Enter}{Esc}{Enter}/C{Enter}{Esc}{Enter}/N{Enter}{Esc}"
                           "{Enter}/N{Enter}T{Enter}Q{Enter}/X{Enter}{snap}");
  ASSERT_EQ(r.snaps.size(), 4u) << r.transcript;
  EXPECT_EQ(r.snaps[1].at(6, 7, 29), "MAX FLIGHT PLAN SIZE EXCEEDED");
  EXPECT_EQ(r.snaps[2].rows, r.snaps[0].rows);
  EXPECT_EQ(stored_block(), eighteen);  // nothing written while the menu is open

  // A full plan takes nothing more; AWY.DB missing.
  std::vector<std::string> twenty = EIGHTEEN;
  twenty.insert(twenty.begin(), {"ALPHA", "DELTA"});
  fs::remove(card_ / "AWY.DB");
  seal_database(card_.path());
  const ProgramRun full = run(plain_block(twenty), "m{PgDn}{Up}{Enter}{snap}{Enter}{snap}");
  ASSERT_EQ(full.snaps.size(), 3u) << full.transcript;
  EXPECT_EQ(full.snaps[0].at(4, 12, 16), "Flight Plan Full");
  EXPECT_EQ(rows(full.snaps[1]).size(), 7u);
  const ProgramRun missing = run(eighteen, "m{PgDn}{Up}{Enter}/A{Enter}V1{Enter}{snap}{Enter}{snap}");
  ASSERT_EQ(missing.snaps.size(), 3u) << missing.transcript;
  EXPECT_EQ(missing.snaps[0].at(10, 5, 25), "AIRWAY FILE NOT INSTALLED");
  EXPECT_EQ(missing.snaps[1].rows, r.snaps[0].rows);
}

// The rows of the table's entries, wherever the marker stands.
std::vector<std::string> entry_rows(const Snap& snap) {
  std::vector<std::string> out;
  for (int r = 1; r <= 14; ++r) {
    std::string row = snap.at(r, 1, 39);
    row.erase(row.find_last_not_of(' ') + 1);
    if (!row.empty() && row.find("Press ENTER") == std::string::npos) out.push_back(" " + row);
  }
  return out;
}

// The palmtop programs find the map files in C:\CRV\ too, so they give no performance hint.
void map_files_in_program_dir(const fs::path& card, const fs::path& program) {
  for (const char* name : {"map.db", "geo.db", "sua.db", "ele.db"})
    for (const auto& file : fs::directory_iterator(card))
      if (file.path().filename().string() == name) fs::copy_file(file.path(), program / name, fs::copy_options::overwrite_existing);
}

// Out along V1 and back on it: TWV, /A V1 PLN, /A V1 TWV. Stored on leaving the menu and
// read back at the next start, the plan is the one built, and it is not written anew.
TEST_F(EditorProgram, OutAndBackAlongOneAirwayReadsBackAsBuilt) {
  const std::vector<std::string> built = {
      " TWV  │V1   │ 2500│   4  0:02│   4  0:02", " ALPHA│V1   │ 3000│   5  0:03│   9  0:05",
      " BRAVO│V1   │ 4000│   7  0:04│  16  0:09", " PLN  │V1   │ 4000│   7  0:04│  24  0:14",
      " BRAVO│V1   │ 3000│   5  0:03│  29  0:17", " ALPHA│V1   │ 2500│   4  0:02│  33  0:19",
      " TWV  │"};
  const std::string stored = block({{"TWV", "V1"}, {"ALPHA", "V1"}, {"BRAVO", "V1"}, {"PLN", "V1"},
                                    {"BRAVO", "V1"}, {"ALPHA", "V1"}, {"TWV", "V1"}});
  map_files_in_program_dir(card_.path(), program_.path());
  for (const char* program : {"crvpc", "crv100", "crv95"}) {
    SCOPED_TRACE(program);
    const ProgramRun r = run(plain_block({}),
                             "n{Enter}TWV{Enter}{Enter}{Down}{Enter}/A{Enter}V1{Enter}PLN{Enter}"
                             "{Down}{Down}{Down}{Enter}/A{Enter}V1{Enter}TWV{Enter}{F3}{snap}{Esc}{Esc}",
                             "100", program);
    ASSERT_EQ(r.snaps.size(), 2u) << r.transcript;
    EXPECT_EQ(entry_rows(r.snaps[0]), built);
    ASSERT_EQ(stored_block(), stored);

    const ProgramRun back = run(stored, "m{F3}{snap}{Esc}{Esc}", "100", program);
    ASSERT_EQ(back.snaps.size(), 2u) << back.transcript;
    EXPECT_EQ(entry_rows(back.snaps[0]), built);
    EXPECT_EQ(stored_block(), stored);
  }
}

// Reverse keeps the airway and MEA of every leg, the junction leg from BRAVO (V1 to J2)
// included, and so does the reversed plan read back at the next start.
TEST_F(EditorProgram, AReversedPlanKeepsItsAirways) {
  const std::string plan = block({{"TWV", "V1"}, {"ALPHA", "V1"}, {"BRAVO", "J2"}, {"CHRLY", "J2"}, {"TAC", "J2"}});
  const std::vector<std::string> reversed = {
      " TAC  │J2   │19000│  13  0:07│  13  0:07", " CHRLY│J2   │18000│   9  0:05│  23  0:13",
      " BRAVO│V1   │ 3000│   5  0:03│  28  0:16", " ALPHA│V1   │ 2500│   4  0:02│  32  0:19",
      " TWV  │"};
  map_files_in_program_dir(card_.path(), program_.path());
  for (const char* program : {"crvpc", "crv100", "crv95"}) {
    SCOPED_TRACE(program);
    const ProgramRun r = run(plan, "rm{F3}{snap}{Esc}{Esc}", "100", program);
    ASSERT_EQ(r.snaps.size(), 2u) << r.transcript;
    EXPECT_EQ(entry_rows(r.snaps[0]), reversed);
    const std::string stored = stored_block();
    EXPECT_EQ(stored, block({{"TAC", "J2"}, {"CHRLY", "J2"}, {"BRAVO", "V1"}, {"ALPHA", "V1"}, {"TWV", "V1"}}));

    const ProgramRun back = run(stored, "m{F3}{snap}", "100", program);
    ASSERT_EQ(back.snaps.size(), 2u) << back.transcript;
    EXPECT_EQ(entry_rows(back.snaps[0]), reversed);
  }
}

}  // namespace
