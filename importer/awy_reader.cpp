#include "awy_reader.h"

#include "text_fold.h"
#include "tokens.h"
#include "xplane_file.h"

namespace crvdb {
namespace {

constexpr XPlaneFormat AWY_FORMAT{.name = "awy.dat",
                                  .highest_version = 1099,
                                  .supported = "640 is: later versions carry no coordinates"};

// "AANTS 38.718655 -078.462646 HOAGE 39.128601 -078.086781 1 060 180 V143-V3-V39":
// 0 ident 1, 1 lat 1, 2 lon 1, 3 ident 2, 4 lat 2, 5 lon 2, 6 level (1 low, 2 high),
// 7 base and 8 top in hundreds of feet, 9.. the airway names joined by "-" (a few names
// hold blanks, so the field runs to the end of the line).
bool parse_segment(std::string_view text, AwySegment& s, std::string& why) {
  const auto fail = [&why](const char* what) {
    why = what;
    return false;
  };
  const auto t = split_tokens(text);
  if (t.size() < 10) return fail("airway row has fewer than 10 fields");
  const auto lat1 = parse_double(t[1]);
  const auto lon1 = parse_double(t[2]);
  const auto lat2 = parse_double(t[4]);
  const auto lon2 = parse_double(t[5]);
  const auto level = parse_long(t[6]);
  const auto base = parse_long(t[7]);
  const auto top = parse_long(t[8]);
  if (!lat1 || !lon1 || !lat2 || !lon2 || !valid_position(*lat1, *lon1) ||
      !valid_position(*lat2, *lon2))
    return fail("airway end position is not valid");
  if (!level || (*level != 1 && *level != 2)) return fail("airway level is not 1 or 2");
  if (!base || !top || *base < 0 || *base > 999 || *top < 0 || *top > 999)
    return fail("airway base or top is not valid");
  s.ident1 = ident_text(t[0]);
  s.ident2 = ident_text(t[3]);
  if (s.ident1.empty() || s.ident1.size() > 5 || s.ident2.empty() || s.ident2.size() > 5)
    return fail("airway point ident is not 1 to 5 letters or digits");
  s.pos1 = {*lat1, *lon1};
  s.pos2 = {*lat2, *lon2};
  s.level = static_cast<int>(*level);
  s.base_100ft = static_cast<int>(*base);
  s.top_100ft = static_cast<int>(*top);
  const std::string names = fold_to_ascii_upper(rest_from_token(text, 9));
  std::size_t start = 0;
  while (start <= names.size()) {
    std::size_t end = names.find('-', start);
    if (end == std::string::npos) end = names.size();
    const std::string_view name = trim(std::string_view(names).substr(start, end - start));
    if (!name.empty()) s.names.emplace_back(name);
    start = end + 1;
  }
  if (s.names.empty()) return fail("airway row names no airway");
  return true;
}

}  // namespace

bool read_awy(const std::string& path, AwyData& data, Diagnostics& diagnostics) {
  return read_xplane_file(path, AWY_FORMAT, data.version, data.cycle, diagnostics,
                          [&data](long, std::string_view text) -> std::string {
                            AwySegment segment;
                            std::string why;
                            if (!parse_segment(text, segment, why)) return why;
                            data.segments.push_back(std::move(segment));
                            return {};
                          });
}

}  // namespace crvdb
