#include "fix_reader.h"

#include "line_reader.h"
#include "text_fold.h"
#include "tokens.h"
#include "xplane_header.h"

namespace crvdb {

// " 42.35111111  -70.99000000 BOSOX": 0 lat, 1 lon, 2 ident (1 to 5 characters).
bool read_fix(const std::string& path, FixData& data, Diagnostics& diagnostics) {
  LineReader reader;
  if (!reader.open(path)) {
    diagnostics.error(path + ": cannot be opened");
    return false;
  }
  const auto header = read_xplane_header(reader, diagnostics);
  if (!header) return false;
  data.version = header->version;
  data.cycle = header->cycle;
  std::string line;
  while (reader.next(line)) {
    const std::string_view text = trim(line);
    if (text.empty()) continue;
    if (text == "99") break;
    const auto t = split_tokens(text);
    if (t.size() < 3) {
      diagnostics.malformed(path, reader.line_number(), "fix row has fewer than 3 fields");
      continue;
    }
    const auto lat = parse_double(t[0]);
    const auto lon = parse_double(t[1]);
    const std::string ident = ident_text(t[2]);
    if (!lat || !lon || !valid_position(*lat, *lon)) {
      diagnostics.malformed(path, reader.line_number(), "fix position is not valid");
      continue;
    }
    if (ident.empty() || ident.size() > 5) {
      diagnostics.malformed(path, reader.line_number(), "fix ident is not 1 to 5 letters or digits");
      continue;
    }
    data.rows.push_back({{*lat, *lon}, ident});
  }
  if (reader.error()) {
    diagnostics.error(path + ": read error or truncated compressed file after line " +
                      std::to_string(reader.line_number()));
    return false;
  }
  return true;
}

}  // namespace crvdb
