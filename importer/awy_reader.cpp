#include "awy_reader.h"

#include "text_fold.h"
#include "tokens.h"
#include "xplane_file.h"

namespace crvdb {
namespace {

constexpr XPlaneFormat AWY_FORMAT{.name = "awy.dat", .highest_version = 1199,
                                  .supported = "640 and 1100 are"};

// The airway names of a segment, "V143-V3-V39" split at "-" (a few names hold blanks).
bool read_names(std::string_view field, std::vector<std::string>& names) {
  const std::string folded = fold_to_ascii_upper(field);
  std::size_t start = 0;
  while (start <= folded.size()) {
    std::size_t end = folded.find('-', start);
    if (end == std::string::npos) end = folded.size();
    const std::string_view name = trim(std::string_view(folded).substr(start, end - start));
    if (!name.empty()) names.emplace_back(name);
    start = end + 1;
  }
  return !names.empty();
}

// The base and top fields, hundreds of feet: empty when both are whole numbers 0 to 999.
std::string read_limits(std::string_view base_field, std::string_view top_field, int& base, int& top) {
  double b = 0.0;
  double t = 0.0;
  std::string problem = number_in_range(base_field, "airway base", 0.0, 999.0, b);
  if (problem.empty()) problem = number_in_range(top_field, "airway top", 0.0, 999.0, t);
  if (problem.empty() && (!parse_long(base_field) || !parse_long(top_field)))
    problem = "airway base or top is not a whole number";
  base = static_cast<int>(b);
  top = static_cast<int>(t);
  return problem;
}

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
  std::string problem = position_fields(t[1], t[2], "airway start", s.pos1);
  if (problem.empty()) problem = position_fields(t[4], t[5], "airway end", s.pos2);
  const auto level = parse_long(t[6]);
  if (problem.empty() && (!level || (*level != 1 && *level != 2))) problem = "airway level is not 1 or 2";
  if (problem.empty()) problem = read_limits(t[7], t[8], s.base_100ft, s.top_100ft);
  if (!problem.empty()) {
    why = problem;
    return false;
  }
  s.ident1 = ident_text(t[0]);
  s.ident2 = ident_text(t[3]);
  if (s.ident1.empty() || s.ident1.size() > 5 || s.ident2.empty() || s.ident2.size() > 5)
    return fail("airway point ident is not 1 to 5 letters or digits");
  s.level = static_cast<int>(*level);
  if (!read_names(rest_from_token(text, 9), s.names)) return fail("airway row names no airway");
  return true;
}

// earth_awy.dat 1100:
// "ABILO LG 11 PERIM LG 11 F 1   0   0 L53", "LAS K2  3 SUVIE K2 11 N 2 180 450 J100-J9":
// 0 ident, 1 ICAO region, 2 kind (11 fix, 2 NDB, 3 VHF navaid) of the first point; 3, 4, 5
// the same of the second; 6 direction (N both ways, F forward only, B backward only: AWY.DB
// has no direction, so it is not kept); 7 level (1 low, 2 high); 8 base and 9 top in
// hundreds of feet; 10.. the airway names joined by "-".
bool parse_reference_segment(std::string_view text, AwyReferenceSegment& s, std::string& why,
                             std::vector<std::string_view>& t) {
  const auto fail = [&why](const char* what) {
    why = what;
    return false;
  };
  split_tokens_into(text, t);
  if (t.size() < 11) return fail("airway row has fewer than 11 fields");
  AwyPointReference* ends[2] = {&s.from, &s.to};
  for (int e = 0; e < 2; ++e) {
    const std::size_t at = static_cast<std::size_t>(e) * 3;
    ends[e]->ident = ident_text(t[at]);
    ends[e]->region = ident_text(t[at + 1]);
    const auto kind = parse_long(t[at + 2]);
    if (ends[e]->ident.empty() || ends[e]->ident.size() > 5)
      return fail("airway point ident is not 1 to 5 letters or digits");
    if (!kind || (*kind != NAMED_POINT_FIX && *kind != NAMED_POINT_NDB && *kind != NAMED_POINT_VHF))
      return fail("airway point kind is not 11, 2 or 3");
    ends[e]->kind = static_cast<int>(*kind);
  }
  if (t[6] != "N" && t[6] != "F" && t[6] != "B") return fail("airway direction is not N, F or B");
  const auto level = parse_long(t[7]);
  if (!level || (*level != 1 && *level != 2)) return fail("airway level is not 1 or 2");
  s.level = static_cast<int>(*level);
  if (const std::string problem = read_limits(t[8], t[9], s.base_100ft, s.top_100ft); !problem.empty()) {
    why = problem;
    return false;
  }
  if (!read_names(rest_from_token(text, 10), s.names)) return fail("airway row names no airway");
  return true;
}

}  // namespace

bool read_awy(const std::string& path, AwyData& data, Diagnostics& diagnostics,
              const std::optional<Region>& keep) {
  std::vector<std::string_view> tokens;
  data.path = path;
  return read_xplane_file(path, AWY_FORMAT, data.version, data.cycle, diagnostics,
                          [&](long line, std::string_view text) -> std::string {
                            std::string why;
                            if (data.version >= 1100) {
                              AwyReferenceSegment segment;
                              if (!parse_reference_segment(text, segment, why, tokens)) return why;
                              check_room(data.references.size(), MAX_KEPT_ROWS, path, "airway segments");
                              segment.line = line;
                              data.references.push_back(std::move(segment));
                              return {};
                            }
                            AwySegment segment;
                            if (!parse_segment(text, segment, why, tokens)) return why;
                            if (keep && !keep->contains(segment.pos1) && !keep->contains(segment.pos2)) return {};
                            check_room(data.segments.size(), MAX_KEPT_ROWS, path, "airway segments");
                            data.segments.push_back(std::move(segment));
                            return {};
                          });
}

}  // namespace crvdb
