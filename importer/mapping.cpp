#include "mapping.h"

#include <cmath>
#include <vector>

#include "db/designator.h"
#include "db/facility_types.h"
#include "db/frequency_kinds.h"
#include "db/records.h"
#include "nav/geodesy.h"
#include "text_fold.h"
#include "tokens.h"

namespace crvdb {
namespace {

std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  for (const auto w : split_tokens(text)) words.emplace_back(w);
  return words;
}

bool has_word(const std::vector<std::string>& words, std::string_view word) {
  for (const auto& w : words)
    if (w == word) return true;
  return false;
}

bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// Words of an airport name that mark a military field. Beacon type 4 (military) is not
// used alone: joint-use civil airports such as KBGR and KBTV carry it too.
constexpr std::string_view MILITARY_WORDS[] = {"AAF", "AB",   "AFB",  "RAF", "ARMY", "AHP",
                                               "NAS", "NAVAL", "MCAS", "ARB", "ANGB", "[MIL]"};

}  // namespace

std::optional<std::uint8_t> airport_type_by_name(const std::string& upper) {
  const auto words = words_of(upper);
  if (contains(upper, "BALLOON")) return FAC_BALLOON;
  if (contains(upper, "[G]") || contains(upper, "GLIDER") || contains(upper, "GLIDING") ||
      contains(upper, "SEGELF"))
    return FAC_GLIDER;
  for (const auto& w : words)
    if (w.starts_with("ULTRA") || w == "ULM") return FAC_ULTRALIGHT;
  for (const auto word : MILITARY_WORDS)
    if (has_word(words, word)) return FAC_AIRPORT_32;
  if (contains(upper, "AIR BASE") || contains(upper, "AIR FORCE BASE")) return FAC_AIRPORT_32;
  return std::nullopt;
}

std::uint8_t airport_type(const AptAirport& airport) {
  const std::string upper = fold_to_ascii_upper(airport.name);
  if (contains(upper, "[X]")) return FAC_AIRPORT_16;  // closed: no airport symbol, never "nearest"
  if (airport.header_code == 17 || contains(upper, "[H]")) return FAC_HELI;
  if (airport.header_code == 16 || contains(upper, "[S]")) return FAC_SEAPLANE;
  if (const auto by_name = airport_type_by_name(upper)) return *by_name;
  // Towered: a tower frequency; the header's tower flag only when the file lists no
  // frequency at all (the flag is set at some fields without a tower).
  bool has_tower = false;
  for (const auto& f : airport.freqs)
    if (f.row_code == 54) has_tower = true;
  if (!has_tower && airport.freqs.empty()) has_tower = airport.tower_flag;
  return has_tower ? FAC_AIRPORT_18 : FAC_AIRPORT_19;
}

std::string airport_name(const AptAirport& airport) {
  std::string upper = fold_to_ascii_upper(airport.name);
  const bool closed = contains(upper, "[X]");
  // Drop every bracketed tag.
  std::string untagged;
  bool in_tag = false;
  for (const char c : upper) {
    if (c == '[') in_tag = true;
    if (!in_tag) untagged.push_back(c);
    if (c == ']') in_tag = false;
  }
  std::string name = name_text(untagged);
  if (closed && !contains(name, "CLOSED")) name = name.empty() ? "CLOSED" : "CLOSED " + name;
  return name;
}

std::int8_t frequency_kind(const AptFrequency& freq) {
  const std::string name = fold_to_ascii_upper(freq.name);
  const auto words = words_of(name_text(name));
  switch (freq.row_code) {
    case 50: return FREQ_ATIS;  // ATIS, AWOS and ASOS alike
    case 51:
      if (contains(name, "CTAF")) return FREQ_CTAF;
      if (contains(name, "UNIC")) return FREQ_UNICOM;
      if (has_word(words, "ATF")) return FREQ_ATF;
      if (has_word(words, "MF") || contains(name, "M/F")) return FREQ_MF;
      if (contains(name, "A/G") || contains(name, "AIR/GROUND") || contains(name, "AIR GROUND"))
        return FREQ_AIR_GROUND;
      if (has_word(words, "RADIO") || has_word(words, "RDO")) return FREQ_RADIO;
      return FREQ_CTAF;  // MULTICOM, "CTAF/UNICOM" without the word, free text
    case 52: return FREQ_CLEARANCE;
    case 53: return FREQ_GROUND;
    case 54: return FREQ_TOWER;
    case 55:
      return (contains(name, "DEP") && !contains(name, "APP")) ? FREQ_DEPARTURE : FREQ_APPROACH;
    case 56: return FREQ_DEPARTURE;
    default: return FREQ_CTAF;
  }
}

std::optional<std::uint8_t> runway_end_designator(const std::string& name) {
  if (const auto d = parse_runway_name(name)) return d;
  if (name.size() >= 2 && name.back() >= 'A' && name.back() <= 'Z')
    return parse_runway_name(std::string_view(name).substr(0, name.size() - 1));
  return std::nullopt;
}

std::uint8_t designator_from_heading(double true_heading_deg, int variation_west) {
  const double magnetic = std::fmod(true_heading_deg + variation_west + 720.0, 360.0);
  int number = static_cast<int>(std::lround(magnetic / 10.0));
  if (number <= 0) number += 36;
  if (number > 36) number -= 36;
  return pack_designator(number, RUNWAY_SUFFIX_NONE);
}

int own_runway_end(const std::optional<std::uint8_t> (&designators)[2]) {
  if (designators[0] && designators[1])
    return designator_number(*designators[1]) < designator_number(*designators[0]) ? 1 : 0;
  return designators[1] ? 1 : 0;
}

std::int16_t runway_heading(double true_heading_deg) {
  double heading = true_heading_deg;
  if (heading < 0.0 || heading >= 360.0) heading = std::fmod(std::fmod(heading, 360.0) + 360.0, 360.0);
  long whole = std::lround(heading);
  if (whole <= 0) whole += 360;  // runway headings run 1 to 360
  return static_cast<std::int16_t>(whole);
}

std::uint8_t vor_type(const std::string& name, bool has_dme, bool has_tacan) {
  const auto words = words_of(fold_to_ascii_upper(name));
  const std::string last = words.empty() ? std::string() : words.back();
  std::uint8_t type = FAC_VOR;
  if (last == "VORTAC" || has_tacan)
    type = FAC_VORTAC;
  else if (last == "VOR-DME" || last == "VOR/DME" || has_dme)
    type = FAC_VOR_DME;
  return type;
}

std::uint8_t ndb_type(const std::string& name, bool at_outer_marker, bool has_dme) {
  const auto words = words_of(fold_to_ascii_upper(name));
  const bool named_lom = has_word(words, "LOM") || has_word(words, "(LOM)");
  if (named_lom || at_outer_marker) return FAC_LOM;
  const std::string last = words.empty() ? std::string() : words.back();
  if (last == "NDB-DME" || last == "NDB/DME" || has_dme) return FAC_NDB_DME;
  return FAC_NDB;
}

std::string navaid_name(const std::string& raw_name) {
  static constexpr std::string_view TYPE_WORDS[] = {
      "VORTAC", "VOR-DME", "VOR/DME", "VOR", "NDB-DME", "NDB/DME", "NDB", "LOM", "(LOM)",
      "DME", "TACAN"};
  auto words = words_of(fold_to_ascii_upper(raw_name));
  for (;;) {
    if (words.size() <= 1) break;  // a name that is only a type word keeps it
    bool dropped = false;
    for (const auto t : TYPE_WORDS)
      if (words.back() == t) {
        words.pop_back();
        dropped = true;
        break;
      }
    if (!dropped) break;
  }
  std::string joined;
  for (const auto& w : words) joined += (joined.empty() ? "" : " ") + w;
  return name_text(joined);
}

std::uint8_t ils_kind(const NavRow& localizer) {
  const std::string name = fold_to_ascii_upper(localizer.name);
  if (contains(name, "LDA")) return ILS_KIND_LDA;
  if (localizer.code == NAV_LOC_ONLY) return contains(name, "SDF") ? ILS_KIND_SDF : ILS_KIND_LOC;
  return ILS_KIND_ILS;  // ILS-cat-I/II/III, LOC-GS, IGS
}

bool is_grid_ident(const std::string& ident) {
  auto digit = [&](std::size_t i) { return ident[i] >= '0' && ident[i] <= '9'; };
  auto hemi = [&](std::size_t i) {
    return ident[i] == 'N' || ident[i] == 'S' || ident[i] == 'E' || ident[i] == 'W';
  };
  if (ident.size() != 5) return false;
  if (digit(0) && digit(1) && digit(2) && digit(3) && hemi(4)) return true;  // 5040N
  return digit(0) && digit(1) && hemi(2) && digit(3) && digit(4);           // 50N40
}

std::uint8_t intersection_type(const FixUse& use) {
  if (use.grid_point) return 133;
  if (use.airway_only) return 134;
  if (use.on_low_airway && use.on_high_airway) return 131;
  if (use.on_high_airway) return 130;
  if (use.on_low_airway) return 129;
  return 132;  // on no airway: terminal and approach fixes, VFR points
}

bool on_map(std::uint8_t type, bool en_route_fix, const MapContent& content) {
  if (is_intersection_type(type))
    return content.fixes == MapFixes::ALL || (content.fixes == MapFixes::EN_ROUTE && en_route_fix);
  if (type == FAC_HELI || type == FAC_SEAPLANE) return content.heliports;
  return true;  // airports of every other kind and the navaids
}

bool published_variation_west(const NavRow& vor, int& variation_west) {
  if (vor.col6 == 0.0 || std::fabs(vor.col6) > 90.0) return false;
  variation_west = static_cast<int>(-std::lround(vor.col6));
  return true;
}

std::string airspace_class(const OpenAirSpace& space) {
  const std::string text = name_text(space.type.empty() ? space.cls : space.type);
  if (text == "RESTRICTED") return "R";
  if (text == "DANGER") return "Q";
  if (text == "PROHIBITED") return "P";
  if (text == "WAVE") return "W";
  if (text == "CLASS A" || text == "CLASS B" || text == "CLASS C" || text == "CLASS D" ||
      text == "CLASS E" || text == "CLASS F" || text == "CLASS G")
    return text.substr(6);
  return text;
}

char airspace_ident_letter(const std::string& cls) {
  if (cls == "CTR") return 'T';
  if (cls.empty() || cls[0] < 'A' || cls[0] > 'Z') return 'U';
  return cls[0];
}

bool is_terminal_area_class(const std::string& cls) { return cls == "B" || cls == "C"; }

std::string altitude_label(const std::string& text) {
  const std::string t = fold_to_ascii_upper(text);
  const auto words = words_of(name_text(t));
  if (words.empty()) return "?";
  const std::string& w0 = words[0];
  if (w0 == "SFC" || w0 == "GND" || w0 == "0" || w0 == "0FT") return "SFC";
  if (w0.starts_with("UNL")) return "UNL";
  if (w0.starts_with("FL")) {
    std::string digits = w0.substr(2);
    if (digits.empty() && words.size() > 1) digits = words[1];
    const auto level = parse_long(digits);
    if (!level || *level < 0 || *level > 999) return "?";
    return "FL" + std::to_string(*level);
  }
  // A number, then units and a reference in any order and spacing: "8400 FT", "2600FT",
  // "6400MSL", "1200AGL", "500 FT AGL", "1500M". A bare number is feet.
  std::size_t i = 0;
  while (i < w0.size() && w0[i] >= '0' && w0[i] <= '9') ++i;
  if (i == 0) return "?";
  const auto number = parse_long(std::string_view(w0).substr(0, i));
  if (!number || *number > 200000) return "?";
  std::string rest = w0.substr(i);
  for (std::size_t k = 1; k < words.size(); ++k) rest += " " + words[k];
  double feet = static_cast<double>(*number);
  if (rest.starts_with("M") && !rest.starts_with("MSL")) feet *= FEET_PER_METRE;
  const bool agl = contains(rest, "AGL") || contains(rest, "AGND") || contains(rest, "GND");
  const long hundreds = std::lround(feet / 100.0);
  if (hundreds == 0 && agl) return "SFC";
  return std::to_string(hundreds) + (agl ? "AGL" : "");
}

std::string airspace_label(const OpenAirSpace& space, const std::string& cls) {
  std::string text;
  if (cls == "P" || cls == "R" || cls == "Q" || cls == "W") {
    // The first word of the name with its hyphen ("R-4101"); folded, no other marks.
    const std::string name = fold_to_ascii_upper(space.name);
    const auto words = words_of(name);
    if (!words.empty())
      for (const char c : words[0])
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') text.push_back(c);
  }
  if (text.empty()) text = altitude_label(space.ceiling) + "/" + altitude_label(space.floor);
  if (text.size() > 12) text.resize(12);
  return text;
}

}  // namespace crvdb
