// What the logbook, report and check-list tests share: a memory card in a temporary
// working directory, records built by field name, and a host that keeps a copy of the
// screen at a chosen key so that a screen can be looked at and then left properly.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "support/program_run.h"
#include "support/test_host.h"
#include "tools/log_record.h"
#include "ui/screen.h"

// A record with the named fields set, every other byte zero.
inline LogRecord log_record_with(const std::vector<std::pair<std::string, std::string>>& fields) {
  LogRecord record;
  std::memset(&record, 0, sizeof record);
  for (const auto& [name, value] : fields) {
    const LogField* field = nullptr;
    for (int i = 0; i < LOG_FIELD_COUNT; ++i)
      if (name == LOG_FIELDS[i].name) field = &LOG_FIELDS[i];
    if (!field) throw std::invalid_argument("no record field " + name);
    std::memcpy(reinterpret_cast<char*>(&record) + field->offset, value.data(),
                std::min(value.size(), static_cast<std::size_t>(field->width)));
  }
  return record;
}

inline std::string record_bytes(const LogRecord& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// A text field of a record as the program reads it.
inline std::string field_of(const LogRecord& record, const std::string& name) {
  for (int i = 0; i < LOG_FIELD_COUNT; ++i)
    if (name == LOG_FIELDS[i].name) return log_text(field_bytes(record, LOG_FIELDS[i]), LOG_FIELDS[i].width);
  throw std::invalid_argument("no record field " + name);
}

// Keeps a copy of the screen as it is when the program asks for the key after the first
// `keys` keys.
class SnapHost : public TestHost {
 public:
  void snap_after(std::size_t keys) {
    snap_after_ = keys;
    taken_ = 0;
    snap_.clear();
  }
  void pump(bool wants_key) override {
    if (wants_key && !pal::bios_key_waiting() && taken_ == snap_after_ && snap_.empty())
      snap_ = screen_text();
    const std::size_t before = keys_left();
    TestHost::pump(wants_key);
    taken_ += before - keys_left();
  }
  // Row `row` of the copy; empty when no copy was taken.
  std::string snap_row(int row) const {
    return snap_.empty() ? std::string() : snap_.substr(static_cast<std::size_t>(row) * 41, 40);
  }
  const std::string& snap() const { return snap_; }
  // Throws away the keys a screen left unused, so that the next run starts afresh.
  void drop_keys() {
    while (keys_left() > 0) {
      TestHost::pump(true);
      pal::bios_read_key();
    }
  }

 private:
  std::size_t snap_after_ = SIZE_MAX, taken_ = 0;
  std::string snap_;
};

// The memory card: a temporary working directory holding a blank CRV.MAP, the DOS clock
// at 5 March 1995 12:00, and no automatic times.
class MemoryCard : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(card_.path());
    std::string blank(SETTINGS_FILE_SIZE, ' ');
    blank.replace(0, 4, SETTINGS_VERSION);
    write_file(card_ / "CRV.MAP", blank);
    settings.auto_takeoff_time[0] = '\0';
    settings.auto_landing_time[0] = '\0';
    settings.takeoff_state = 0;
    settings.landing_state = 0;
    pal::dos_set_date(1995, 3, 5);
    pal::dos_set_time(12, 0, 0, 0);
    set_video_mode(7);
  }
  void TearDown() override { std::filesystem::current_path(previous_dir_); }

  // Writes `text` at `offset` of CRV.MAP.
  void set_setting(std::size_t offset, const std::string& text) {
    std::string file = read_file(card_ / "CRV.MAP");
    file.replace(offset, text.size(), text);
    write_file(card_ / "CRV.MAP", file);
  }
  void write_logbook(const std::vector<LogRecord>& records, const std::string& tail = "") {
    std::string bytes;
    for (const LogRecord& r : records) bytes += record_bytes(r);
    write_file(card_ / "LOGBOOK.MAP", bytes + tail);
  }
  std::string logbook_bytes() const { return read_file(card_ / "LOGBOOK.MAP"); }
  // Record `index` of LOGBOOK.MAP as it is on the card.
  LogRecord logbook_record(std::size_t index) const {
    const std::string bytes = logbook_bytes();
    LogRecord record;
    std::memset(&record, 0, sizeof record);
    if (bytes.size() >= (index + 1) * sizeof record)
      std::memcpy(&record, bytes.data() + index * sizeof record, sizeof record);
    return record;
  }

  // Runs `screen` on the keys; true when it returned by itself, false when it was still
  // asking for keys when they ran out. Keys it left unused are dropped.
  bool run(const std::function<void()>& screen, const std::string& keys) {
    host.type(keys);
    bool returned = true;
    try {
      screen();
    } catch (const KeysExhausted&) {
      returned = false;
    }
    host.drop_keys();
    return returned;
  }

  SnapHost host;
  TempDir card_;
  std::filesystem::path previous_dir_;
};
