#include "crvlog/log_csv.h"

#include <cstdio>
#include <string>

#include "platform/cp437.h"
#include "tools/log_record_file.h"

namespace {

constexpr const char* LINE_END = "\r\n";

// A text cell: code page 437 into UTF-8, quoted when it holds a comma or a quote. A text
// that a spreadsheet would take for a formula (it begins with = + - or @) gets a leading
// apostrophe, so that opening the file never runs what a record holds.
std::string text_cell(const std::string& text) {
  std::string utf8;
  if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@'))
    utf8 += '\'';
  for (const char c : text) pal::append_utf8(utf8, pal::cp437_to_unicode(static_cast<std::uint8_t>(c)));
  if (utf8.find_first_of(",\"") == std::string::npos) return utf8;
  std::string quoted = "\"";
  for (const char c : utf8) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string number_cell(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

class Row {
 public:
  Row(const LogRecord& record, long number, std::ostream& warnings)
      : record_(record), number_(number), warnings_(warnings) {}

  std::string cell(const LogField& field) {
    const char* bytes = field_bytes(record_, field);
    const std::string text = log_text(bytes, field.width);
    switch (field.kind) {
      case LogFieldKind::date:
        if (log_date_valid(bytes)) return iso_date(text);
        return unreadable(field, text, "is not a date");
      case LogFieldKind::time:
        if (log_time_valid(bytes)) return text.substr(0, 2) + ":" + text.substr(2, 2);
        return unreadable(field, text, "is not a time of day");
      case LogFieldKind::hours:
      case LogFieldKind::count: {
        const LogNumber n = log_number(bytes, field.width);
        if (!n.clean) warn(field, text, "counts as " + number_cell(n.value));
        return number_cell(n.value);
      }
      case LogFieldKind::flag: return log_flag(bytes) ? "1" : "0";
      case LogFieldKind::text: break;
    }
    return text_cell(trimmed(text));
  }

 private:
  std::string unreadable(const LogField& field, const std::string& text, const char* what) {
    if (!trimmed(text).empty()) warn(field, text, std::string(what) + "; left empty");
    return {};
  }
  void warn(const LogField& field, const std::string& text, const std::string& what) {
    std::string shown;
    for (const char c : text) pal::append_utf8(shown, pal::cp437_to_unicode(static_cast<std::uint8_t>(c)));
    warnings_ << "crvlog: record " << number_ << ": " << field.name << " \"" << shown << "\" "
              << what << "\n";
  }

  const LogRecord& record_;
  long number_;
  std::ostream& warnings_;
};

}  // namespace

std::string trimmed(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string iso_date(const std::string& ccyymmdd) {
  return ccyymmdd.substr(0, 4) + "-" + ccyymmdd.substr(4, 2) + "-" + ccyymmdd.substr(6, 2);
}

void write_csv_header(std::ostream& out) {
  for (int i = 0; i < LOG_FIELD_COUNT; ++i) out << (i ? "," : "") << LOG_FIELDS[i].name;
}

void write_csv_row(std::ostream& out, const LogRecord& record, long number, std::ostream& warnings) {
  Row row(record, number, warnings);
  for (int i = 0; i < LOG_FIELD_COUNT; ++i) out << (i ? "," : "") << row.cell(LOG_FIELDS[i]);
}

long export_csv(std::FILE* logbook, std::ostream& out, std::ostream& warnings) {
  write_csv_header(out);
  out << LINE_END;
  LogRecord record;
  long count = 0;
  while (read_log_record(logbook, count, record)) {
    ++count;
    write_csv_row(out, record, count, warnings);
    out << LINE_END;
  }
  return count;
}
