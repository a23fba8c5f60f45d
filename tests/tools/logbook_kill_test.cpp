// Killing the program on any logbook screen leaves every record written before it whole:
// a child process runs the logbook until its keys are used up, then is killed there, and
// the card is read back.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>

#include "tools/logbook_test_support.h"
#include "tools/tool_screens.h"

namespace {

// Tells the parent when the program asks for a key after the last one, and waits there
// to be killed.
class KillPointHost : public TestHost {
 public:
  explicit KillPointHost(int ready_fd) : ready_fd_(ready_fd) {}
  void pump(bool wants_key) override {
    if (wants_key && !pal::bios_key_waiting() && keys_left() == 0) {
      const char ready = 'k';
      if (write(ready_fd_, &ready, 1) != 1) _exit(2);
      for (;;) pause();
    }
    TestHost::pump(wants_key);
  }

 private:
  int ready_fd_;
};

class LogbookKill : public MemoryCard {
 protected:
  void SetUp() override {
    MemoryCard::SetUp();
    set_setting(settings_offset::AUTO_LOG_DATE, "19950305");
    for (int i = 1; i <= 3; ++i) {
      char date[16];
      std::snprintf(date, sizeof date, "199503%02d", i % 100);
      records_.push_back(log_record_with({{"date", date}, {"aircraft_type", "C172"},
                                          {"flight_time", "  1.5"}, {"remarks_1", "BEFORE"}}));
    }
    write_logbook(records_);
  }

  // Runs the logbook menu on `keys` in a child process and kills it where they end.
  void kill_after(const std::string& keys) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      KillPointHost child_host(ready[1]);
      child_host.type(keys);
      logbook(LogbookEntry::menu);
      _exit(3);  // the logbook ended before its keys did
    }
    close(ready[1]);
    char got = 0;
    const ssize_t n = read(ready[0], &got, 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(n, 1) << "the child ended with status " << status;
    EXPECT_TRUE(WIFSIGNALED(status));
  }

  std::vector<LogRecord> records_;
};

TEST_F(LogbookKill, RecordsWrittenBeforeSurviveAKillOnEveryScreen) {
  struct Case {
    const char* screen;
    const char* keys;
    std::size_t records;                  // whole records on the card afterwards
    std::map<std::size_t, std::string> dates;  // records whose date changed
  };
  const Case cases[] = {
      {"the menu after two new entries", "n{F1}n{F1}", 5, {{3, "19950305"}, {4, "19950305"}}},
      {"a new entry being typed", "n{Enter}KLAX{Enter}12", 3, {}},
      {"the modify list", "m{Up}", 3, {}},
      {"a record being modified", "m0" "1996", 3, {}},
      {"the next record after PgDn saved one", "m0" "19950401{PgDn}" "1996", 3, {{0, "19950401"}}},
      {"a report's date form", "rf1996", 3, {}},
      {"a report on the screen", "rf{Enter}{Enter}", 3, {}},
      {"the quick entry's form after a list", "m{Esc}n{Down}{Down}", 3, {}},
  };
  for (const Case& c : cases) {
    write_logbook(records_);
    kill_after(c.keys);
    const std::string after = logbook_bytes();
    ASSERT_EQ(after.size(), c.records * 200) << c.screen;
    for (std::size_t i = 0; i < c.records; ++i) {
      const LogRecord r = logbook_record(i);
      const auto changed = c.dates.find(i);
      if (changed != c.dates.end()) {
        EXPECT_EQ(field_of(r, "date"), changed->second) << c.screen << ", record " << i;
        EXPECT_EQ(field_of(r, "aircraft_type"), "C172") << c.screen << ", record " << i;
      } else {
        EXPECT_EQ(record_bytes(r), record_bytes(records_[i])) << c.screen << ", record " << i;
      }
    }
  }
}

}  // namespace
