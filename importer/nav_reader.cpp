#include "nav_reader.h"

#include <cmath>

#include "text_fold.h"
#include "tokens.h"
#include "xplane_file.h"

namespace crvdb {
namespace {

constexpr XPlaneFormat NAV_FORMAT{.name = "nav.dat", .lowest_version = 810, .supported = "810 and later are"};

// The rows of a navaid, checked (14 to 16 are GPS approach rows).
bool is_navaid_row(int code) {
  return code >= NAV_NDB && code <= NAV_DME_STANDALONE && code != 10 && code != 11;
}

// The rows the build uses, kept: glideslopes, middle and inner markers are not stored.
bool is_used_row(int code) {
  return is_navaid_row(code) && code != NAV_GLIDESLOPE && code != NAV_MIDDLE_MARKER && code != NAV_INNER_MARKER;
}

bool is_approach_row(int code) { return code >= NAV_LOC_ILS && code <= NAV_INNER_MARKER; }

// One data row. 810:
//   "3  42.35740556 -070.98955556     20 11270 130  -16.0 BOS  BOSTON VORTAC"
//   "4  42.37020000 -070.99730000     19 11030  18   41.900 IBOS KBOS 04R ILS-cat-I"
//   0 code, 1 lat, 2 lon, 3 elevation ft, 4 frequency, 5 range nm, 6 variation / course /
//   bias, 7 ident, then 8.. name (NDB, VOR, DME) or 8 airport, 9 runway, 10.. name
//   (localizer, glideslope, markers, and DMEs named "DME-ILS").
// 1100 and later put two columns after the ident (terminal region or airport, ICAO
// region); 1150 adds 360 x the magnetic course to the true course of rows 4 and 5.
bool parse_row(std::string_view text, int version, NavRow& row, std::string& why,
               std::vector<std::string_view>& t) {
  split_tokens_into(text, t);
  const auto fail = [&why](const char* what) {
    why = what;
    return false;
  };
  const auto code = parse_long(t[0]);
  if (!code) return fail("row code is not a number");
  row.code = static_cast<int>(*code);
  if (!is_navaid_row(row.code)) return true;  // skipped by the caller
  const bool regions = version >= 1100;
  const std::size_t min_tokens = regions ? 10 : 8;
  if (t.size() < min_tokens) return fail("navaid row has too few fields");
  double elevation = 0.0;
  double freq = 0.0;
  std::string problem = position_fields(t[1], t[2], "", row.pos);
  if (problem.empty()) problem = number_in_range(t[3], "elevation", -30000.0, 30000.0, elevation);
  if (problem.empty()) problem = number_in_range(t[4], "frequency", 0.0, 1.0e6, freq);
  const auto col6 = parse_double(t[6]);
  if (problem.empty() && !col6) problem = "column 6 is not a number";
  if (!problem.empty()) {
    why = problem;
    return false;
  }
  row.elevation_ft = static_cast<int>(std::lround(elevation));
  row.freq = std::lround(freq);
  row.col6 = *col6;
  row.ident = t[7] == "----" ? std::string("----") : ident_text(t[7]);
  if (row.ident.empty() || row.ident.size() > 5) return fail("ident is not 1 to 5 letters or digits");
  const std::size_t after_ident = regions ? 10 : 8;
  const bool ils_dme = (row.code == NAV_DME_PAIRED || row.code == NAV_DME_STANDALONE) &&
                       t.back() == "DME-ILS" && t.size() >= after_ident + 2;
  if (is_approach_row(row.code) || ils_dme) {
    // 810: airport at 8, runway at 9; 1100: airport at 8, region at 9, runway at 10.
    const std::size_t airport_at = 8;
    const std::size_t runway_at = regions ? 10 : 9;
    if (t.size() <= runway_at) return fail("approach row has no runway");
    row.airport = ident_text(t[airport_at]);
    row.runway = std::string(t[runway_at]);
    row.name = std::string(rest_from_token(text, runway_at + 1));
    if (version >= 1150 && (row.code == NAV_LOC_ILS || row.code == NAV_LOC_ONLY))
      row.col6 = std::fmod(row.col6, 360.0);
  } else {
    row.name = std::string(rest_from_token(text, after_ident));
  }
  return true;
}

}  // namespace

bool read_nav(const std::string& path, NavData& data, Diagnostics& diagnostics,
              const std::optional<Region>& keep) {
  std::vector<std::string_view> tokens;
  return read_xplane_file(path, NAV_FORMAT, data.version, data.cycle, diagnostics,
                          [&](long line, std::string_view text) -> std::string {
                            NavRow row;
                            std::string why;
                            if (!parse_row(text, data.version, row, why, tokens)) return why;
                            if (data.version >= 1100 && tokens.size() > 9 && row.airport.empty()) {
                              const int kind = row.code == NAV_NDB ? NAMED_POINT_NDB
                                               : row.code == NAV_VOR || row.code == NAV_DME_PAIRED ||
                                                       row.code == NAV_DME_STANDALONE
                                                   ? NAMED_POINT_VHF
                                                   : 0;
                              if (kind != 0) {
                                check_room(data.enroute.size(), MAX_KEPT_ROWS, path, "enroute navaids");
                                data.enroute.push_back({row.ident, ident_text(tokens[9]), kind, row.pos});
                              }
                            }
                            if (!is_used_row(row.code) || (keep && !keep->contains(row.pos))) return {};
                            check_room(data.rows.size(), MAX_KEPT_ROWS, path, "navaid rows");
                            row.path = path;
                            row.line = line;
                            data.rows.push_back(std::move(row));
                            return {};
                          });
}

}  // namespace crvdb
