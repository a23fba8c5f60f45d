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
bool parse_segment(std::string_view text, AwySegment& s, std::string& why, std::vector<std::string_view>& t) {
  const auto fail = [&why](const char* what) {
    why = what;
    return false;
  };
  split_tokens_into(text, t);
  if (t.size() < 10) return fail("airway row has fewer than 10 fields");
  double base = 0.0;
  double top = 0.0;
  std::string problem = position_fields(t[1], t[2], "airway start", s.pos1);
  if (problem.empty()) problem = position_fields(t[4], t[5], "airway end", s.pos2);
  const auto level = parse_long(t[6]);
  if (problem.empty() && (!level || (*level != 1 && *level != 2))) problem = "airway level is not 1 or 2";
  if (problem.empty()) problem = number_in_range(t[7], "airway base", 0.0, 999.0, base);
  if (problem.empty()) problem = number_in_range(t[8], "airway top", 0.0, 999.0, top);
  if (problem.empty() && (!parse_long(t[7]) || !parse_long(t[8]))) problem = "airway base or top is not a whole number";
  if (!problem.empty()) {
    why = problem;
    return false;
  }
  s.ident1 = ident_text(t[0]);
  s.ident2 = ident_text(t[3]);
  if (s.ident1.empty() || s.ident1.size() > 5 || s.ident2.empty() || s.ident2.size() > 5)
    return fail("airway point ident is not 1 to 5 letters or digits");
  s.level = static_cast<int>(*level);
  s.base_100ft = static_cast<int>(base);
  s.top_100ft = static_cast<int>(top);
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

bool read_awy(const std::string& path, AwyData& data, Diagnostics& diagnostics,
              const std::optional<Region>& keep) {
  std::vector<std::string_view> tokens;
  return read_xplane_file(path, AWY_FORMAT, data.version, data.cycle, diagnostics,
                          [&](long, std::string_view text) -> std::string {
                            AwySegment segment;
                            std::string why;
                            if (!parse_segment(text, segment, why, tokens)) return why;
                            if (keep && !keep->contains(segment.pos1) && !keep->contains(segment.pos2)) return {};
                            check_room(data.segments.size(), MAX_KEPT_ROWS, path, "airway segments");
                            data.segments.push_back(std::move(segment));
                            return {};
                          });
}

}  // namespace crvdb
