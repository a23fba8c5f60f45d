// LOGBOOK.MAP as a damaged card can hold it: a partial record at the end, texts without
// terminators or with zero bytes inside, letters in hour and count fields.
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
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

// A full card takes the first 96 bytes of the record and then no more: the pilot is told,
// the file is cut back as it was, and the next New Entry is one whole record after the
// first, with nothing made of the failed one.
TEST_F(LogbookBadInput, AFailedAppendLeavesTheFileAsItWas) {
  const LogRecord first = log_record_with({{"date", "19950301"}, {"flight_time", "  1.0"}});
  write_logbook({first});
  set_setting(settings_offset::ENGINE_START, "08501002");  // start and take-off
  set_setting(settings_offset::ENGINE_OFF, "1002");
  pal::set_card_space_left(96);
  host.snap_after(2);
  ASSERT_TRUE(logbook_menu("n{F1}{Enter}{Esc}"));
  pal::set_card_space_left(-1);
  EXPECT_EQ(host.snap_row(4).substr(8, 23), "Can't write LOGBOOK.MAP") << host.snap();
  EXPECT_EQ(logbook_bytes(), record_bytes(first));

  ASSERT_TRUE(logbook_menu("n{F1}{Esc}"));
  EXPECT_EQ(logbook_bytes().size(), 400u);
  EXPECT_EQ(records_read(), 2);
  EXPECT_DOUBLE_EQ(pic_total_, 2.2) << "the first record and the new one, nothing of the failed one";
}

// An engine start without a shut-down (or a take-off without a landing) gives no hours,
// not the hours to midnight.
TEST_F(LogbookBadInput, AnUnsetTimeLeavesItsHoursEmpty) {
  set_setting(settings_offset::ENGINE_START, "0850");
  set_setting(settings_offset::TAKEOFF, "0900");
  ASSERT_TRUE(logbook_menu("n{F1}{Esc}"));
  const LogRecord r = logbook_record(0);
  EXPECT_EQ(field_of(r, "engine_start"), "0850");
  EXPECT_EQ(field_of(r, "flight_time"), "");
  EXPECT_EQ(field_of(r, "air_time"), "");
}

// The same on a real full card: a tmpfs of two pages, one held by CRV.MAP and one by a
// logbook of 20 records (4000 bytes), takes 96 bytes of the next record and no more.
// Mounting needs a mount namespace of its own; where there is none the test is skipped.
TEST_F(LogbookBadInput, AFullTmpfsCardIsCutBack) {
  const std::filesystem::path mount_dir = card_.path() / "full-card";
  std::filesystem::create_directory(mount_dir);
  constexpr int CANNOT_MOUNT = 77;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool mounted = (::unshare(CLONE_NEWNS) == 0 || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) &&
                         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                         ::mount("tmpfs", mount_dir.c_str(), "tmpfs", 0, "size=8k") == 0;
    if (!mounted) ::_exit(CANNOT_MOUNT);
    std::filesystem::current_path(mount_dir);
    std::string blank(SETTINGS_FILE_SIZE, ' ');
    blank.replace(0, 4, SETTINGS_VERSION);
    blank.replace(settings_offset::AUTO_LOG_DATE, 8, "19950305");
    write_file(mount_dir / "CRV.MAP", blank);
    std::string records;
    for (int i = 0; i < 20; ++i) records += record_bytes(log_record_with({{"date", "19950301"}}));
    write_file(mount_dir / "LOGBOOK.MAP", records);
    if (!run([] { logbook(LogbookEntry::quick); }, "{F1}{Enter}")) ::_exit(2);
    ::_exit(std::filesystem::file_size(mount_dir / "LOGBOOK.MAP") == 4000 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == CANNOT_MOUNT) GTEST_SKIP() << "a tmpfs cannot be mounted here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "LOGBOOK.MAP was not cut back to its 20 records";
}

}  // namespace
