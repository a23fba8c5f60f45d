#include "xplane_header.h"

#include "text_fold.h"
#include "tokens.h"

namespace crvdb {

std::optional<XPlaneHeader> read_xplane_header(LineReader& reader, Diagnostics& diagnostics) {
  std::string_view line;
  while (reader.next(line)) {
    const std::string_view text = trim(line);
    if (text.empty() || text == "I" || text == "A") continue;
    const auto tokens = split_tokens(text);
    const auto version = parse_long(tokens.front());
    if (!version || *version <= 0 || *version > 100000) break;
    XPlaneHeader header;
    header.version = static_cast<int>(*version);
    const std::string_view marker = "data cycle ";
    const auto at = text.find(marker);
    if (at != std::string_view::npos) {
      std::string_view rest = text.substr(at + marker.size());
      const auto end = rest.find_first_of(", ");
      header.cycle = std::string(rest.substr(0, end));
    }
    return header;
  }
  diagnostics.error(reader.path() + ": not an X-Plane data file (no version line)");
  return std::nullopt;
}

}  // namespace crvdb
