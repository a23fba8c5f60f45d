// LOGBOOK.MAP as a damaged card can hold it: a partial record at the end, texts without
// terminators or with zero bytes inside, letters in hour and count fields.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/log_record_file.h"
#include "tools/logbook_test_support.h"
#include "tools/reports_totals.h"
#include "tools/tool_screens.h"

namespace {

LogRecord filled_with(char byte) {
  LogRecord record;
  std::memset(&record, byte, sizeof record);
  return record;
}

class LogbookBadInput : public MemoryCard {
 protected:
  void SetUp() override {
    MemoryCard::SetUp();
    set_setting(settings_offset::AUTO_LOG_DATE, "19950305");
  }
  bool logbook_menu(const std::string& keys) {
    return run([] { logbook(LogbookEntry::menu); }, keys);
  }
  long records_read() {
    std::FILE* file = std::fopen("LOGBOOK.MAP", "rb");
    LogTotals t[TOTALS_COLUMNS];
    const long read = accumulate_totals(file, t, "00000000", "\xFF", "", "", nullptr);
    std::fclose(file);
    pic_total_ = t[TOTALS_PIC].total;
    return read;
  }
  double pic_total_ = 0;
};

TEST_F(LogbookBadInput, APartialRecordIsNotCountedAndTheNextAppendCompletesIt) {
  const LogRecord first = log_record_with({{"date", "19950301"}, {"flight_time", "  1.0"}});
  const LogRecord second = log_record_with({{"date", "19950302"}, {"flight_time", "  2.0"}});
  const std::string partial = std::string("19950303\0KSFO\0KOAK\0", 20) + std::string(37, 'P');
  write_logbook({first, second}, partial);
  EXPECT_EQ(records_read(), 2);

  host.snap_after(1);
  ASSERT_TRUE(logbook_menu("m{Esc}n{F1}{Esc}"));
  EXPECT_EQ(host.snap_row(3).substr(0, 18), "*** END OF LOG ***") << host.snap();

  const std::string after = logbook_bytes();
  ASSERT_EQ(after.size(), 800u);
  EXPECT_EQ(after.substr(0, 400), record_bytes(first) + record_bytes(second));
  EXPECT_EQ(after.substr(400, partial.size()), partial) << "the partial record is kept";
  EXPECT_EQ(after.substr(400 + partial.size(), 200 - partial.size()),
            std::string(200 - partial.size(), '\0'));
  EXPECT_EQ(field_of(logbook_record(3), "date"), "19950305") << "the new record is whole";
  EXPECT_EQ(records_read(), 4);
}

TEST_F(LogbookBadInput, DamagedTextsAndNumbersStayWithinTheirRecord) {
  const LogRecord zero_bytes = log_record_with(
      {{"date", "19950304"}, {"aircraft_type", std::string("C1\0\0XYZ", 7)},
       {"from_ident", std::string("K\0FOO", 5)}, {"flight_time", "1x5"}, {"landings", "9z"}});
  write_logbook({filled_with('A'), filled_with('\xFF'), zero_bytes});
  EXPECT_EQ(records_read(), 3);
  EXPECT_DOUBLE_EQ(pic_total_, 1.0) << "1x5 counts as 1, letters and FFh bytes as 0";

  host.snap_after(1);
  ASSERT_TRUE(logbook_menu("m{Esc}{Esc}"));
  EXPECT_EQ(host.snap_row(1), "0-1    AAAA-AA-AA AAAAA AAAAA AAAAAAAAAA");
  EXPECT_EQ(host.snap_row(3), "2-3    1995-03-04 C1    K          1x5  ");
  EXPECT_EQ(host.snap_row(4).substr(0, 18), "*** END OF LOG ***");
}

TEST_F(LogbookBadInput, ARecordWithoutTerminatorsIsATemplateWithTerminators) {
  write_logbook({filled_with('A')});
  ASSERT_TRUE(logbook_menu("n{F1}{Esc}"));
  const LogRecord r = logbook_record(1);
  for (int i = 0; i < LOG_FIELD_COUNT; ++i) {
    const LogField& f = LOG_FIELDS[i];
    EXPECT_EQ(field_bytes(r, f)[f.width], '\0') << f.name;
  }
  EXPECT_EQ(field_of(r, "aircraft_type"), "AAAAAAAA");
  EXPECT_EQ(field_of(r, "date"), "19950305");
  // The damaged record itself is left as it was.
  EXPECT_EQ(logbook_bytes().substr(0, 200), std::string(200, 'A'));
}

TEST_F(LogbookBadInput, AppendWritesOneWholeRecordAndFlushesIt) {
  write_logbook({log_record_with({{"date", "19950301"}})});
  std::FILE* file = std::fopen("LOGBOOK.MAP", "r+b");
  const LogRecord added = log_record_with({{"date", "19950302"}});
  EXPECT_EQ(append_log_record(file, added), 2);
  // Visible to another reader before the file is closed: nothing is left in a buffer.
  EXPECT_EQ(logbook_bytes().substr(200), record_bytes(added));
  std::fclose(file);
}

}  // namespace
