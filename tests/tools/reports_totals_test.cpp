// The report totals on a small logbook, and the Reports screens that show them.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/log_record_file.h"
#include "tools/logbook_test_support.h"
#include "tools/reports_totals.h"
#include "tools/tool_screens.h"

namespace {

// Six flights, each named after what it tests.
std::vector<LogRecord> report_fixture() {
  return {
      // PIC in a C172: night, IFR, cross-country, retractable, landings and approaches.
      log_record_with({{"date", "19950301"}, {"aircraft_type", "C172"}, {"flight_time", "  1.5"},
                       {"night_time", "  0.5"}, {"ifr", "X"}, {"cross_country", "X"},
                       {"retractable", "X"}, {"landings", "3"}, {"night_landings", "1"},
                       {"takeoffs", "3"}, {"approaches", "2"}, {"remarks_1", "CHECKRIDE KSFO"}}),
      // Dual beats second pilot; the keyword is split across the two remarks lines.
      log_record_with({{"date", "19950302"}, {"aircraft_type", "C150"}, {"flight_time", "  1.2"},
                       {"dual", "X"}, {"second_pilot", "X"}, {"hood_time", "  0.4"},
                       {"remarks_1", "PATTERN TOUCH AND"}, {"remarks_2", "GO LANDINGS"}}),
      // Second pilot of a multi-engine flight, paid.
      log_record_with({{"date", "19950303"}, {"aircraft_type", "C152"}, {"flight_time", "  2.0"},
                       {"second_pilot", "X"}, {"multi_engine", "X"}, {"paid", "X"},
                       {"landings", "1"}}),
      // A simulator session: only its time counts, on the Sim line.
      log_record_with({{"date", "19950304"}, {"aircraft_type", "C172"}, {"flight_time", "  1.0"},
                       {"simulator", "X"}, {"ifr", "X"}, {"night_time", "  0.3"},
                       {"landings", "5"}}),
      // A type shorter than the filters.
      log_record_with({{"date", "19950305"}, {"aircraft_type", "C1"}, {"flight_time", "  0.5"}}),
      // A seaplane lesson given, in instrument conditions; the keyword on the second line.
      log_record_with({{"date", "19950310"}, {"aircraft_type", "PA28"}, {"flight_time", "  0.7"},
                       {"sea", "X"}, {"instructor", "X"}, {"imc_time", "  0.3"},
                       {"remarks_2", "CHECKRIDE"}}),
  };
}

class ReportTotals : public MemoryCard {
 protected:
  void SetUp() override {
    MemoryCard::SetUp();
    write_logbook(report_fixture());
  }
  // The three columns of one value.
  struct Columns {
    double pic, copilot, dual;
  };
  Columns totals_of(const char* from, const char* to, const char* type, const char* keyword,
                    double LogTotals::*value) {
    std::FILE* file = std::fopen("LOGBOOK.MAP", "rb");
    LogTotals t[TOTALS_COLUMNS];
    read_ = accumulate_totals(file, t, from, to, type, keyword, nullptr);
    std::fclose(file);
    return {t[0].*value, t[1].*value, t[2].*value};
  }
  long read_ = 0;
};

TEST_F(ReportTotals, FiltersAndColumns) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    const char* type;
    const char* keyword;
    double LogTotals::*value;
    Columns expected;
  };
  const char* Y0 = "19950101";
  const char* Y1 = "19951231";
  const Case cases[] = {
      {"all flights", Y0, Y1, "", "", &LogTotals::total, {2.7, 2.0, 1.2}},
      {"simulator only on Sim", Y0, Y1, "", "", &LogTotals::sim, {1.0, 0, 0}},
      {"night without the simulator", Y0, Y1, "", "", &LogTotals::night, {0.5, 0, 0}},
      {"IFR without the simulator", Y0, Y1, "", "", &LogTotals::ifr, {1.5, 0, 0}},
      {"hood", Y0, Y1, "", "", &LogTotals::hood, {0, 0, 0.4}},
      {"imc", Y0, Y1, "", "", &LogTotals::imc, {0.3, 0, 0}},
      {"paid", Y0, Y1, "", "", &LogTotals::paid, {0, 2.0, 0}},
      {"instructor", Y0, Y1, "", "", &LogTotals::instructor, {0.7, 0, 0}},
      {"cross-country", Y0, Y1, "", "", &LogTotals::cross_country, {1.5, 0, 0}},
      {"single-engine land", Y0, Y1, "", "", &LogTotals::sel, {2.0, 0, 1.2}},
      {"single-engine sea", Y0, Y1, "", "", &LogTotals::ses, {0.7, 0, 0}},
      {"multi-engine land", Y0, Y1, "", "", &LogTotals::mel, {0, 2.0, 0}},
      {"retractable", Y0, Y1, "", "", &LogTotals::retractable, {1.5, 0, 0}},
      {"type prefix C15", Y0, Y1, "C15", "", &LogTotals::total, {0, 2.0, 1.2}},
      {"type C17: C1 is shorter", Y0, Y1, "C17", "", &LogTotals::total, {1.5, 0, 0}},
      {"type C1", Y0, Y1, "C1", "", &LogTotals::total, {2.0, 2.0, 1.2}},
      {"keyword on either line", Y0, Y1, "", "CHECKRIDE", &LogTotals::total, {2.2, 0, 0}},
      {"keyword split across lines", Y0, Y1, "", "TOUCH AND GO", &LogTotals::total, {0, 0, 0}},
      {"keyword on one line", Y0, Y1, "", "TOUCH", &LogTotals::total, {0, 0, 1.2}},
      {"keyword case matters", Y0, Y1, "", "checkride", &LogTotals::total, {0, 0, 0}},
      {"both ends included", "19950302", "19950304", "", "", &LogTotals::total, {0, 2.0, 1.2}},
      {"one day", "19950310", "19950310", "", "", &LogTotals::total, {0.7, 0, 0}},
      {"from after to", "19950310", "19950301", "", "", &LogTotals::total, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Columns got = totals_of(c.from, c.to, c.type, c.keyword, c.value);
    EXPECT_NEAR(got.pic, c.expected.pic, 1e-9) << c.what;
    EXPECT_NEAR(got.copilot, c.expected.copilot, 1e-9) << c.what;
    EXPECT_NEAR(got.dual, c.expected.dual, 1e-9) << c.what;
    EXPECT_EQ(read_, 6) << c.what << ": every record is read";
  }
}

TEST_F(ReportTotals, CountsLeaveTheSimulatorOut) {
  std::FILE* file = std::fopen("LOGBOOK.MAP", "rb");
  LogTotals t[TOTALS_COLUMNS];
  accumulate_totals(file, t, "19950101", "19951231", "", "", nullptr);
  std::fclose(file);
  EXPECT_EQ(t[TOTALS_PIC].landings, 3);
  EXPECT_EQ(t[TOTALS_PIC].night_landings, 1);
  EXPECT_EQ(t[TOTALS_PIC].takeoffs, 3);
  EXPECT_EQ(t[TOTALS_PIC].approaches, 2);
  EXPECT_EQ(t[TOTALS_COPILOT].landings, 1);
  EXPECT_EQ(t[TOTALS_DUAL].landings, 0);
}

TEST(ReportLines, AreFormattedUnderTheirHeadings) {
  LogTotals t[TOTALS_COLUMNS] = {};
  t[0].total = 12.25;
  t[1].total = 0;
  t[2].total = 1234.5;
  t[0].jet_prop = 3;
  t[0].landings = 12;
  t[2].night_approaches = 3;
  EXPECT_EQ(report_line(ReportLines::flight_category, 0, t), "Total 12.2    0.0     1234.5 ");
  EXPECT_EQ(report_line(ReportLines::flight_category, 8, t), "Sim   0.0     0.0     0.0    ");
  EXPECT_EQ(report_line(ReportLines::aircraft_category, 8, t), "JetP  3.0     0.0     0.0    ");
  EXPECT_EQ(report_line(ReportLines::landings_takeoffs, 2, t), "Ttl Lnd 12      0       0      ");
  EXPECT_EQ(report_line(ReportLines::landings_takeoffs, 5, t), "Ngt Apr 0       0       3      ");
  EXPECT_EQ(report_line_count(ReportLines::flight_category), 9);
  EXPECT_EQ(report_line_count(ReportLines::aircraft_category), 9);
  EXPECT_EQ(report_line_count(ReportLines::landings_takeoffs), 6);
}

std::vector<long> progress_calls;

TEST_F(ReportTotals, ProgressEveryTenRecordsAndTheNumberRead) {
  std::vector<LogRecord> records(25, log_record_with({{"date", "19950301"}, {"flight_time", "1"}}));
  write_logbook(records, "PARTIAL");  // a partial record at the end is not read
  std::FILE* file = std::fopen("LOGBOOK.MAP", "rb");
  LogTotals t[TOTALS_COLUMNS];
  progress_calls.clear();
  EXPECT_EQ(accumulate_totals(file, t, "19950101", "19951231", "", "",
                              [](long k) { progress_calls.push_back(k); }),
            25);
  std::fclose(file);
  EXPECT_EQ(progress_calls, (std::vector<long>{10, 20, 25}));
  EXPECT_DOUBLE_EQ(t[0].total, 25);
}

class ReportScreens : public ReportTotals {
 protected:
  bool reports(const std::string& keys) { return run([] { logbook(LogbookEntry::menu); }, "r" + keys + "{Esc}{Esc}"); }
};

TEST_F(ReportScreens, FlightCategoryShowsTheTotalsUnderTheHeadings) {
  host.snap_after(4);  // r, f, Enter, Enter: the report waits at its Press ENTER
  ASSERT_TRUE(reports("f{Enter}{Enter}{Enter}"));
  EXPECT_EQ(host.snap_row(0).substr(34, 5), "    6");
  EXPECT_EQ(host.snap_row(2).substr(2, 34), "From [1995-03-01]  To [1995-03-10]");
  EXPECT_EQ(host.snap_row(4).substr(11, 20), "PIC     Copilot Dual");
  EXPECT_EQ(host.snap_row(5).substr(5, 29), "Total 2.7     2.0     1.2    ");
  EXPECT_EQ(host.snap_row(13).substr(5, 10), "Sim   1.0 ");
  EXPECT_EQ(host.snap_row(15).substr(29, 11), "Press ENTER");
}

TEST_F(ReportScreens, EachKindPrintsItsLines) {
  struct Case {
    const char* keys;
    std::size_t key_count;
    int row;
    int col;
    const char* text;
  };
  const Case cases[] = {
      {"l{Enter}{Enter}", 4, 5, 3, "Ttl T/O 3       0       0"},
      {"l{Enter}{Enter}", 4, 10, 3, "Ngt Apr 0       0       0"},
      {"a{Enter}{Enter}", 4, 5, 5, "SEL   2.0     0.0     1.2"},
      {"a{Enter}{Enter}", 4, 13, 5, "JetP  0.0     0.0     0.0"},
      {"tc15{Enter}{Enter}{Enter}", 8, 5, 5, "Total 0.0     2.0     1.2"},
      {"tc15{Enter}{Enter}{Enter}", 8, 0, 12, "Type [C15     ]"},
      {"rCHECKRIDE{Enter}{Enter}{Enter}", 14, 5, 5, "Total 2.2     0.0     0.0"},
      // The dates keep the pilot's change while the Reports screen stays open.
      {"f19950305{Enter}{Enter}{Enter}f{Enter}{Enter}", 16, 5, 5, "Total 1.2     0.0     0.0"},
  };
  for (const Case& c : cases) {
    host.snap_after(c.key_count);
    ASSERT_TRUE(reports(std::string(c.keys) + "{Enter}"));
    EXPECT_EQ(host.snap_row(c.row).substr(static_cast<std::size_t>(c.col), std::string(c.text).size()), c.text)
        << c.keys << "\n" << host.snap();
  }
}

TEST_F(ReportScreens, AnEmptyTypeGoesBackToTheMenu) {
  host.snap_after(5);
  ASSERT_TRUE(reports("t{Enter}{Enter}{Enter}"));
  EXPECT_EQ(host.snap_row(0).substr(12, 15), "Logbook Reports");
}

TEST_F(ReportScreens, AnEmptyLogbookAsksForBothDates) {
  write_logbook({});
  host.snap_after(3);
  ASSERT_TRUE(reports("f{Enter}" "19950101{Enter}19951231{Enter}" "{Enter}"));
  EXPECT_EQ(host.snap_row(2).substr(2, 34), "From [    -  -  ]  To [    -  -  ]");
}

}  // namespace
