#include "tools/log_record.h"

#include <cstdio>
#include <cstring>

#define LOG_FIELD(name, width, kind) \
  { #name, offsetof(LogRecord, name), width, LogFieldKind::kind }

const LogField LOG_FIELDS[] = {
    LOG_FIELD(date, 8, date),
    LOG_FIELD(from_ident, 5, text),
    LOG_FIELD(to_ident, 5, text),
    LOG_FIELD(engine_start, 4, time),
    LOG_FIELD(takeoff, 4, time),
    LOG_FIELD(landing, 4, time),
    LOG_FIELD(engine_off, 4, time),
    LOG_FIELD(flight_time, 5, hours),
    LOG_FIELD(air_time, 5, hours),
    LOG_FIELD(night_time, 5, hours),
    LOG_FIELD(imc_time, 5, hours),
    LOG_FIELD(hood_time, 5, hours),
    LOG_FIELD(remarks_1, 30, text),
    LOG_FIELD(remarks_2, 30, text),
    LOG_FIELD(landings, 2, count),
    LOG_FIELD(night_landings, 2, count),
    LOG_FIELD(takeoffs, 2, count),
    LOG_FIELD(night_takeoffs, 2, count),
    LOG_FIELD(approaches, 2, count),
    LOG_FIELD(night_approaches, 2, count),
    LOG_FIELD(dual, 1, flag),
    LOG_FIELD(second_pilot, 1, flag),
    LOG_FIELD(instructor, 1, flag),
    LOG_FIELD(paid, 1, flag),
    LOG_FIELD(ifr, 1, flag),
    LOG_FIELD(simulator, 1, flag),
    LOG_FIELD(cross_country, 1, flag),
    LOG_FIELD(aircraft_type, 8, text),
    LOG_FIELD(registration, 5, text),
    LOG_FIELD(multi_engine, 1, flag),
    LOG_FIELD(jet, 1, flag),
    LOG_FIELD(jet_prop, 1, flag),
    LOG_FIELD(sea, 1, flag),
    LOG_FIELD(retractable, 1, flag),
    LOG_FIELD(high_performance, 1, flag),
    LOG_FIELD(complex, 1, flag),
};
const int LOG_FIELD_COUNT = static_cast<int>(sizeof LOG_FIELDS / sizeof LOG_FIELDS[0]);

#undef LOG_FIELD

static_assert(offsetof(LogRecord, flight_time) == 41 && offsetof(LogRecord, remarks_2) == 102 &&
                  offsetof(LogRecord, landings) == 133 && offsetof(LogRecord, dual) == 157 &&
                  offsetof(LogRecord, aircraft_type) == 171 &&
                  offsetof(LogRecord, registration) == 180 && offsetof(LogRecord, complex) == 198,
              "the record layout of LOGBOOK.MAP");

const char* field_bytes(const LogRecord& record, const LogField& field) {
  return reinterpret_cast<const char*>(&record) + field.offset;
}

void seal_log_record(LogRecord& record) {
  char* bytes = reinterpret_cast<char*>(&record);
  for (int i = 0; i < LOG_FIELD_COUNT; ++i) bytes[LOG_FIELDS[i].offset + LOG_FIELDS[i].width] = '\0';
}

std::string log_text(const char* text, int width) {
  std::size_t length = 0;
  while (length < static_cast<std::size_t>(width) && text[length]) ++length;
  return std::string(text, length);
}

LogNumber log_number(const char* text, int width) {
  int i = 0;
  while (i < width && text[i] == ' ') ++i;
  double value = 0;
  double scale = 1;
  bool point = false;
  for (; i < width && text[i]; ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (point) {
        scale /= 10;
        value += (c - '0') * scale;
      } else {
        value = value * 10 + (c - '0');
      }
    } else {
      break;
    }
  }
  bool clean = true;
  for (; i < width && text[i]; ++i)
    if (text[i] != ' ') clean = false;
  return {value, clean};
}

bool log_flag(const char* flag) { return flag[0] == 'X'; }

namespace {

bool all_digits(const char* text, int count) {
  for (int i = 0; i < count; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

int number_of(const char* digits, int count) {
  int value = 0;
  for (int i = 0; i < count; ++i) value = value * 10 + (digits[i] - '0');
  return value;
}

}  // namespace

bool log_date_valid(const char* text) {
  // A text shorter than eight characters stops at its terminator, which is no digit.
  if (!all_digits(text, 8)) return false;
  const int year = number_of(text, 4);
  const int month = number_of(text + 4, 2);
  const int day = number_of(text + 6, 2);
  if (month < 1 || month > 12 || day < 1) return false;
  int days = 31;
  if (month == 4 || month == 6 || month == 9 || month == 11) days = 30;
  if (month == 2) days = year % 4 == 0 ? 29 : 28;
  return day <= days;
}

bool log_time_valid(const char* text) {
  if (!all_digits(text, 4)) return false;
  return number_of(text, 2) <= 23 && number_of(text + 2, 2) <= 59;
}

namespace {
constexpr int REMARKS_WIDTH = sizeof(LogRecord::remarks_1) - 1;
}

bool put_track_remark(LogRecord& record, const std::string& track_file_name) {
  const std::string remark = TRACK_REMARK_PREFIX + track_file_name;
  if (track_file_name.empty() || remark.size() > static_cast<std::size_t>(REMARKS_WIDTH)) return false;
  for (char* line : {record.remarks_1, record.remarks_2}) {
    if (log_text(line, REMARKS_WIDTH).find_first_not_of(' ') != std::string::npos) continue;
    std::snprintf(line, REMARKS_WIDTH + 1, "%s", remark.c_str());
    return true;
  }
  return false;
}

std::string track_named_in(const LogRecord& record) {
  const std::string prefix = TRACK_REMARK_PREFIX;
  for (const char* line : {record.remarks_1, record.remarks_2}) {
    std::string text = log_text(line, REMARKS_WIDTH);
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0) return text.substr(prefix.size());
  }
  return "";
}
