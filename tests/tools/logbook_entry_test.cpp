// New Entry and Modify Entry through the logbook menu, on a memory card in a temporary
// working directory.
#include <string>

#include "tools/logbook.h"
#include "tools/logbook_test_support.h"
#include "tools/tool_screens.h"

namespace {

class LogbookEntry : public MemoryCard {
 protected:
  // The block times, route and date of the last flight, as map mode leaves them.
  void set_last_flight() {
    set_setting(settings_offset::ENGINE_START, "0850090009551002");
    set_setting(settings_offset::AUTO_DEPARTURE, "KSFO KOAK 19950305");
  }
  bool logbook_menu(const std::string& keys) {
    return run([] { logbook(::LogbookEntry::menu); }, keys);
  }
};

TEST_F(LogbookEntry, FirstEntryComesFromTheSettingsFile) {
  set_last_flight();
  ASSERT_TRUE(logbook_menu("n{F1}{Esc}"));
  ASSERT_EQ(logbook_bytes().size(), 200u);
  const LogRecord r = logbook_record(0);
  EXPECT_EQ(field_of(r, "date"), "19950305");
  EXPECT_EQ(field_of(r, "from_ident"), "KSFO ");
  EXPECT_EQ(field_of(r, "to_ident"), "KOAK ");
  EXPECT_EQ(field_of(r, "engine_start"), "0850");
  EXPECT_EQ(field_of(r, "takeoff"), "0900");
  EXPECT_EQ(field_of(r, "landing"), "0955");
  EXPECT_EQ(field_of(r, "engine_off"), "1002");
  EXPECT_EQ(field_of(r, "flight_time"), "  1.2");  // 72 minutes
  EXPECT_EQ(field_of(r, "air_time"), "  0.9");     // 55 minutes
  EXPECT_EQ(field_of(r, "remarks_1"), "");
  EXPECT_EQ(field_of(r, "dual"), "");
}

TEST_F(LogbookEntry, AutomaticTimesWinOverTheStoredOnes) {
  set_last_flight();
  std::snprintf(settings.auto_takeoff_time, 5, "0905");
  std::snprintf(settings.auto_landing_time, 5, "0950");
  ASSERT_TRUE(logbook_menu("n{F1}{Esc}"));
  const LogRecord r = logbook_record(0);
  EXPECT_EQ(field_of(r, "takeoff"), "0905");
  EXPECT_EQ(field_of(r, "landing"), "0950");
  EXPECT_EQ(field_of(r, "air_time"), "  0.8");  // 45 minutes round up to 0.8
}

TEST_F(LogbookEntry, SecondEntryCarriesFlagsTypeAndRegistration) {
  set_last_flight();
  write_logbook({log_record_with({{"date", "19950301"}, {"remarks_1", "FIRST SOLO"},
                                  {"remarks_2", "MORE"}, {"landings", "3"}, {"takeoffs", "3"},
                                  {"night_landings", "1"}, {"approaches", "2"},
                                  {"night_time", "  0.5"}, {"imc_time", "  0.2"},
                                  {"hood_time", "  0.1"}, {"dual", "X"}, {"sea", "X"},
                                  {"aircraft_type", "C172"}, {"registration", "N123A"},
                                  {"from_ident", "KLAX"}})});
  ASSERT_TRUE(logbook_menu("n{F1}{Esc}"));
  ASSERT_EQ(logbook_bytes().size(), 400u);
  const LogRecord r = logbook_record(1);
  EXPECT_EQ(field_of(r, "dual"), "X");
  EXPECT_EQ(field_of(r, "sea"), "X");
  EXPECT_EQ(field_of(r, "aircraft_type"), "C172");
  EXPECT_EQ(field_of(r, "registration"), "N123A");
  for (const char* emptied : {"remarks_1", "remarks_2", "landings", "takeoffs", "night_landings",
                              "approaches", "night_time", "imc_time", "hood_time"})
    EXPECT_EQ(field_of(r, emptied), "") << emptied;
  EXPECT_EQ(field_of(r, "from_ident"), "KSFO ");  // the settings file replaces the route
  EXPECT_EQ(field_of(r, "date"), "19950305");
}

TEST_F(LogbookEntry, EscWritesNothing) {
  set_last_flight();
  ASSERT_TRUE(logbook_menu("n{Esc}{Esc}"));
  EXPECT_EQ(logbook_bytes().size(), 0u);  // created empty, nothing appended
}

TEST_F(LogbookEntry, OnlyAValidDateIsSavedAndTheBlankFillsToday) {
  // No recorded flight: the date is blanks and the form cannot be saved until one is given.
  host.snap_after(2);
  ASSERT_TRUE(logbook_menu("n{F1}{Space}{F1}{Esc}"));
  EXPECT_EQ(host.snap_row(0).substr(0, 17), "Date [    -  -  ]");
  ASSERT_EQ(logbook_bytes().size(), 200u);
  EXPECT_EQ(field_of(logbook_record(0), "date"), "19950305");
}

TEST_F(LogbookEntry, TheBlankFillsTodayInThisCentury) {
  pal::dos_set_date(2025, 6, 1);
  ASSERT_TRUE(logbook_menu("n{Space}{F1}{Esc}"));
  EXPECT_EQ(field_of(logbook_record(0), "date"), "20250601");
}

TEST_F(LogbookEntry, FlightTimeIsRecomputedWhenReachedWithBothBlockTimes) {
  set_last_flight();
  // To Flt, type 9, back up to Shutd and down again: Flt shows 1.2 again.
  ASSERT_TRUE(logbook_menu("n{Enter}{Enter}{Enter}{Enter}{Enter}9{Up}{Down}{F1}{Esc}"));
  EXPECT_EQ(field_of(logbook_record(0), "flight_time"), "  1.2");
}

TEST_F(LogbookEntry, TypedFlightTimeStaysWithoutBlockTimes) {
  set_setting(settings_offset::AUTO_LOG_DATE, "19950305");
  ASSERT_TRUE(logbook_menu("n{Enter}{Enter}{Enter}{Enter}{Enter}2.5{Up}{Down}{F1}{Esc}"));
  EXPECT_EQ(field_of(logbook_record(0), "flight_time"), "  2.5");
}

TEST_F(LogbookEntry, FormShowsTheRecordAndFoldsTextToUpperCase) {
  set_last_flight();
  host.snap_after(14);
  // Down to Remarks (field 12), type in small letters, then save with Enter on the last field.
  std::string keys = "n";
  for (int i = 0; i < 12; ++i) keys += "{Down}";
  keys += "touch and go";
  ASSERT_TRUE(logbook_menu(keys + "{F1}{Esc}"));
  EXPECT_EQ(host.snap_row(0), "Date [1995-03-05] Frm [KSFO ] To [KOAK ]");
  EXPECT_EQ(host.snap_row(2).substr(0, 13), "Start [08:50]");
  EXPECT_EQ(host.snap_row(4), "  Flt [  1.2]  Air [  0.9]  Hood [     ]");
  EXPECT_EQ(host.snap_row(9).substr(18, 16), "[ ]-2nd [ ]-Dual");
  EXPECT_EQ(field_of(logbook_record(0), "remarks_1"), "TOUCH AND GO");
}

TEST_F(LogbookEntry, QuickEntryAppendsAndReturns) {
  set_last_flight();
  ASSERT_TRUE(run([] { logbook(::LogbookEntry::quick); }, "{F1}"));
  EXPECT_EQ(logbook_bytes().size(), 200u);
  EXPECT_EQ(host.keys_left(), 0u);
  // Esc leaves it too, without a record.
  ASSERT_TRUE(run([] { logbook(::LogbookEntry::quick); }, "{Esc}"));
  EXPECT_EQ(logbook_bytes().size(), 200u);
}

TEST(LogbookProgram, TheScreensAreReachedFromTheMenuTree) {
  TempDir card, program_dir;
  write_empty_database(card.path());
  std::string crv_map(SETTINGS_FILE_SIZE, ' ');
  crv_map.replace(0, 4, SETTINGS_VERSION);
  write_file(card / "CRV.MAP", crv_map);
  write_file(card / "CHKLIST.MAP", "#A=BEFORE START\r\nBELTS\r\n");
  // Title and plan question; Logbook/Flight Times, Logbook; a new entry dated today by the
  // blank key; the list; the report menu; then the check lists from the main menu.
  const ProgramRun r = run_program(
      "crvpc",
      "{Enter}n" "ll{snap}" "n{Space}{snap}{F1}" "m{snap}{Esc}" "r{snap}{Esc}{Esc}{Esc}"
      "c{snap}a{snap}{Esc}n{Esc}" "{Esc}{Enter}",
      card.path(), program_dir.path());
  ASSERT_EQ(r.snaps.size(), 7u) << r.transcript;
  EXPECT_EQ(r.snaps[0].at(3, 14, 9), "New Entry");
  EXPECT_EQ(r.snaps[1].at(0, 0, 17), "Date [1995-03-05]");
  EXPECT_EQ(r.snaps[2].at(1, 0, 17), "0-1    1995-03-05");
  EXPECT_EQ(r.snaps[3].at(0, 12, 15), "Logbook Reports");
  EXPECT_EQ(r.snaps[4].at(2, 0, 15), "A: BEFORE START");
  EXPECT_EQ(r.snaps[5].at(4, 17, 5), "BELTS");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(read_file(card / "LOGBOOK.MAP").size(), 200u);
}

TEST(LogbookModify, OpensOnTheFirstRecordOfTheLastPage) {
  const long cases[][2] = {{0, 0}, {1, 0}, {10, 0}, {11, 10}, {19, 10}, {20, 10}, {21, 20}, {35, 30}};
  for (const auto& c : cases) EXPECT_EQ(first_of_last_page(c[0]), c[1]) << c[0] << " records";
}

class LogbookModifyList : public LogbookEntry {
 protected:
  void write_records(int n) {
    std::vector<LogRecord> records;
    for (int i = 1; i <= n; ++i) {
      char date[16];
      std::snprintf(date, sizeof date, "199503%02d", i % 100);
      records.push_back(log_record_with({{"date", date}, {"aircraft_type", "C172"},
                                         {"from_ident", "KSFO"}, {"to_ident", "KOAK"},
                                         {"flight_time", "  1.5"}}));
    }
    write_logbook(records);
  }
};

TEST_F(LogbookModifyList, PagesOfTenWithTheEndMark) {
  write_records(10);
  host.snap_after(1);
  ASSERT_TRUE(logbook_menu("m{Esc}{Esc}"));
  EXPECT_EQ(host.snap_row(0), "REF    DATE       TYPE  FROM  TO    FLGT");
  EXPECT_EQ(host.snap_row(1), "0-1    1995-03-01 C172  KSFO  KOAK   1.5");
  EXPECT_EQ(host.snap_row(10).substr(0, 6), "9-10  ");
  EXPECT_EQ(host.snap_row(11).substr(0, 18), "*** END OF LOG ***");
  EXPECT_EQ(host.snap_row(15).substr(0, 30), "Select entry to modify (0-9): ");

  write_records(11);
  host.snap_after(1);
  ASSERT_TRUE(logbook_menu("m{Esc}{Esc}"));
  EXPECT_EQ(host.snap_row(1).substr(0, 17), "0-11   1995-03-11");
  EXPECT_EQ(host.snap_row(2).substr(0, 18), "*** END OF LOG ***");
}

// A long career: from record 10000 on the list line keeps every value within the row.
TEST_F(LogbookModifyList, FiveDigitRecordNumbersKeepTheFlightTime) {
  write_records(10002);
  host.snap_after(1);
  ASSERT_TRUE(logbook_menu("m{Esc}{Esc}"));
  EXPECT_EQ(host.snap_row(1), "0-10001 1995-03-01 C172  KSFO  KOAK  1.5");
  EXPECT_EQ(host.snap_row(2), "1-10002 1995-03-02 C172  KSFO  KOAK  1.5");
  EXPECT_EQ(host.snap_row(3).substr(0, 18), "*** END OF LOG ***");
}

// Every value as wide as its column, and a record number of five or seven digits: the
// date gives up its century first, then the type its last characters; the flight time
// stays whole. (A sparse file holds a million records without taking the room.)
TEST_F(LogbookModifyList, RowsFitForEveryRecordNumber) {
  const LogRecord wide = log_record_with({{"date", "19950301"}, {"aircraft_type", "PA28R"}, {"from_ident", "CYYZ1"},
                                          {"to_ident", "KJFK2"}, {"flight_time", "123.4"}});
  const struct {
    long records;
    const char* row;
  } cases[] = {{10001, "0-10001 95-03-01 PA28R CYYZ1 KJFK2123.4 "},
               {1000001, "0-1000001 95-03-01 PA28 CYYZ1 KJFK2123.4"},
               {100000001, "0-100000001 95-03-01 PA CYYZ1 KJFK2123.4"}};
  for (const auto& c : cases) {
    write_logbook({});
    std::filesystem::resize_file(card_ / "LOGBOOK.MAP", static_cast<std::uintmax_t>(c.records - 1) * sizeof wide);
    std::FILE* file = std::fopen((card_ / "LOGBOOK.MAP").c_str(), "ab");
    std::fwrite(&wide, sizeof wide, 1, file);
    std::fclose(file);
    host.snap_after(1);
    ASSERT_TRUE(logbook_menu("m{Esc}{Esc}"));
    EXPECT_EQ(host.snap_row(1), c.row) << c.records;
  }
}

TEST_F(LogbookModifyList, ArrowsTurnThePages) {
  write_records(25);
  struct Case {
    const char* keys;
    std::size_t key_count;  // keys of the script, "m" included
    const char* first_line;
  };
  const Case cases[] = {
      {"", 1, "0-21 "},
      {"{Up}", 2, "0-11 "},
      {"{Up}{Up}", 3, "0-1  "},
      {"{Up}{Up}{Up}", 4, "0-1  "},
      {"{Left}", 2, "0-1  "},
      {"{Left}{Right}", 3, "0-21 "},
      {"{Down}", 2, "0-21 "},
      {"{Left}{Down}", 3, "0-11 "},
      {"x7{F3}", 4, "0-21 "},  // 7: no such line on a page of five
  };
  for (const Case& c : cases) {
    host.snap_after(c.key_count);
    ASSERT_TRUE(logbook_menu(std::string("m") + c.keys + "{Esc}{Esc}"));
    EXPECT_EQ(host.snap_row(1).substr(0, 5), c.first_line) << "after '" << c.keys << "'";
  }
}

TEST_F(LogbookModifyList, EditsAreWrittenOverTheRecordAndPageDownMovesOn) {
  write_records(3);
  const std::string before = logbook_bytes();
  // Record 2 gets a new date; PgDn saves it and edits record 3; PgDn on the last record
  // saves it and goes back to the list, which shows the page of the last record edited.
  host.snap_after(12);
  ASSERT_TRUE(logbook_menu("m1" "19950401{PgDn}" "{PgDn}" "{Esc}{Esc}"));
  const std::string after = logbook_bytes();
  ASSERT_EQ(after.size(), 600u);
  EXPECT_EQ(after.substr(0, 200), before.substr(0, 200));
  EXPECT_EQ(field_of(logbook_record(1), "date"), "19950401");
  EXPECT_EQ(after.substr(208, 192), before.substr(208, 192));
  EXPECT_EQ(after.substr(400), before.substr(400)) << "saved unchanged";
  EXPECT_EQ(host.snap_row(2).substr(0, 17), "1-2    1995-04-01");
  EXPECT_EQ(host.snap_row(4).substr(0, 18), "*** END OF LOG ***");
}

TEST_F(LogbookModifyList, EscLeavesTheRecordAsItWasAndPageUpOnTheFirstEnds) {
  write_records(3);
  const std::string before = logbook_bytes();
  ASSERT_TRUE(logbook_menu("m0" "19950401{Enter}{Esc}" "{Esc}{Esc}"));
  EXPECT_EQ(logbook_bytes(), before);
  // PgUp on the first record saves it and returns to the list.
  host.snap_after(11);
  ASSERT_TRUE(logbook_menu("m0" "19950402{PgUp}" "{Esc}{Esc}"));
  EXPECT_EQ(field_of(logbook_record(0), "date"), "19950402");
  EXPECT_EQ(host.snap_row(0), "REF    DATE       TYPE  FROM  TO    FLGT");
}

}  // namespace
