#include "csv_reader.h"

#include <strings.h>

#include <cstring>

#include "input_rows.h"

namespace crvdb {
namespace {

enum class Split { DONE, OPEN_QUOTE, BAD };

// The fields of `text`, as views into it or, where doubled quotes are undone, into
// `unquoted` (reserved to the text's size first, so no view moves).
Split split_fields(std::string_view text, std::vector<std::string_view>& fields, std::string& unquoted,
                   std::string& why) {
  fields.clear();
  unquoted.clear();
  unquoted.reserve(text.size());
  const std::size_t n = text.size();
  std::size_t i = 0;
  for (;;) {
    if (i < n && text[i] == '"') {
      const std::size_t start = ++i;
      bool doubled = false;
      std::size_t end = 0;
      for (;;) {
        const void* q = i < n ? std::memchr(text.data() + i, '"', n - i) : nullptr;
        if (!q) return Split::OPEN_QUOTE;
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(q) - text.data());
        if (at + 1 < n && text[at + 1] == '"') {
          doubled = true;
          i = at + 2;
          continue;
        }
        end = at;
        i = at + 1;
        break;
      }
      std::string_view value = text.substr(start, end - start);
      if (doubled) {
        const std::size_t from = unquoted.size();
        for (std::size_t k = 0; k < value.size(); ++k) {
          unquoted.push_back(value[k]);
          if (value[k] == '"') ++k;  // the second of a pair
        }
        value = std::string_view(unquoted).substr(from);
      }
      fields.push_back(value);
      if (i == n) return Split::DONE;
      if (text[i] != ',') {
        why = "text after the closing quote of field " + std::to_string(fields.size());
        return Split::BAD;
      }
      ++i;
    } else {
      const void* comma = i < n ? std::memchr(text.data() + i, ',', n - i) : nullptr;
      const std::size_t end = comma ? static_cast<std::size_t>(static_cast<const char*>(comma) - text.data()) : n;
      const std::string_view value = text.substr(i, end - i);
      if (value.find('"') != std::string_view::npos) {
        why = "a quote inside the unquoted field " + std::to_string(fields.size() + 1);
        return Split::BAD;
      }
      fields.push_back(value);
      if (!comma) return Split::DONE;
      i = end + 1;
    }
    if (i == n) {  // a comma last: one more, empty field
      fields.emplace_back();
      return Split::DONE;
    }
  }
}

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

}  // namespace

bool CsvReader::open(const std::string& path, const char* what, const CsvColumn* columns, std::size_t column_count,
                     Diagnostics& diagnostics) {
  if (!lines_.open(path)) {
    diagnostics.error(path + ": cannot be opened");
    return false;
  }
  const bool read = read_record();
  if (!read) {
    diagnostics.error(lines_.error() ? path + ": read error or truncated compressed file"
                                     : path + ": is empty, not " + what);
    return false;
  }
  if (!problem_.empty()) {
    diagnostics.error(path + ":" + std::to_string(record_line_) + ": is not " + what + ": its header breaks the CSV format (" + problem_ + ")");
    return false;
  }
  header_fields_ = fields_.size();
  column_index_.assign(column_count, NO_COLUMN);
  std::string missing;
  for (std::size_t k = 0; k < column_count; ++k) {
    for (std::size_t f = 0; f < fields_.size(); ++f) {
      const std::string_view name = fields_[f];
      if (name.size() == std::strlen(columns[k].name) && strncasecmp(name.data(), columns[k].name, name.size()) == 0) {
        column_index_[k] = f;
        break;
      }
    }
    if (column_index_[k] == NO_COLUMN && columns[k].required)
      missing += std::string(missing.empty() ? "" : ", ") + columns[k].name;
  }
  if (!missing.empty()) {
    diagnostics.error(path + ":" + std::to_string(record_line_) + ": is not " + what + ": its header has no column " +
                      missing);
    return false;
  }
  return true;
}

bool CsvReader::read_record() {
  problem_.clear();
  std::string_view line;
  do {
    if (!lines_.next(line)) return false;
  } while (line.empty() && !lines_.too_long());
  if (at_start_ && line.starts_with(BYTE_ORDER_MARK)) line.remove_prefix(BYTE_ORDER_MARK.size());
  at_start_ = false;
  record_line_ = lines_.line_number();
  if (lines_.too_long()) {
    problem_ = "line is longer than " + std::to_string(LineReader::MAX_LINE_BYTES) + " bytes";
    fields_.clear();
    return true;
  }
  Split s = split_fields(line, fields_, unquoted_, problem_);
  if (s == Split::OPEN_QUOTE) {
    // A quoted field holds a line end: the record goes on on the next lines.
    joined_.assign(line);
    while (s == Split::OPEN_QUOTE) {
      if (!lines_.next(line)) {
        problem_ = "a quoted field is not closed at the end of the file";
        fields_.clear();
        return true;
      }
      joined_ += '\n';
      joined_ += line;
      if (lines_.too_long() || joined_.size() > LineReader::MAX_LINE_BYTES) {
        problem_ = "a quoted field runs on for more than " + std::to_string(LineReader::MAX_LINE_BYTES) + " bytes";
        fields_.clear();
        return true;
      }
      s = split_fields(joined_, fields_, unquoted_, problem_);
    }
  }
  if (s == Split::BAD) fields_.clear();
  return true;
}

bool CsvReader::next() {
  if (!read_record()) return false;
  if (problem_.empty() && fields_.size() != header_fields_)
    problem_ = "has " + std::to_string(fields_.size()) + " fields, the header " + std::to_string(header_fields_);
  return true;
}

bool read_csv_file(const std::string& path, const char* what, const CsvColumn* columns, std::size_t column_count,
                   Diagnostics& diagnostics, const std::function<std::string(const CsvReader&)>& read_row) {
  CsvReader reader;
  if (!reader.open(path, what, columns, column_count, diagnostics)) return false;
  try {
    while (reader.next()) {
      const std::string why = reader.problem().empty() ? read_row(reader) : reader.problem();
      if (!why.empty()) diagnostics.malformed(path, reader.line_number(), why);
    }
  } catch (const InputTooLarge& e) {
    diagnostics.error(e.what());
    return false;
  }
  if (reader.error()) {
    diagnostics.error(path + ": read error or truncated compressed file after line " +
                      std::to_string(reader.lines().line_number()));
    return false;
  }
  return true;
}

bool split_csv_record(std::string_view text, std::vector<std::string>& fields, std::string& why) {
  std::vector<std::string_view> views;
  std::string unquoted;
  why.clear();
  const Split s = split_fields(text, views, unquoted, why);
  if (s == Split::OPEN_QUOTE) why = "a quoted field is not closed";
  fields.assign(views.begin(), views.end());
  return s == Split::DONE;
}

}  // namespace crvdb
