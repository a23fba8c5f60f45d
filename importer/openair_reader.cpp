#include "openair_reader.h"

#include <cmath>

#include "geo_math.h"
#include "input_rows.h"
#include "text_fold.h"
#include "tokens.h"

namespace crvdb {
namespace {

void skip_blanks(std::string_view& s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
}

void skip_separators(std::string_view& s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == ','))
    s.remove_prefix(1);
}

// An unsigned decimal number with an optional fraction ("08", "08.", "29.9").
bool parse_number(std::string_view& s, double& value) {
  std::size_t i = 0;
  double v = 0.0;
  bool digits = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    v = v * 10.0 + (s[i] - '0');
    digits = true;
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    double scale = 0.1;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      v += (s[i] - '0') * scale;
      scale /= 10.0;
      digits = true;
      ++i;
    }
  }
  if (!digits || i > 24) return false;
  value = v;
  s.remove_prefix(i);
  return true;
}

// "D:M:S", "D:M.m" or "D" followed by a hemisphere letter, blanks allowed before it.
bool parse_angle(std::string_view& s, char positive, char negative, double max_deg, double& deg) {
  skip_blanks(s);
  double parts[3] = {0.0, 0.0, 0.0};
  int n = 0;
  for (;;) {
    if (!parse_number(s, parts[n])) return false;
    ++n;
    if (n == 3 || s.empty() || s.front() != ':') break;
    s.remove_prefix(1);
  }
  skip_blanks(s);
  if (s.empty()) return false;
  const char hemi = s.front();
  if (hemi != positive && hemi != negative) return false;
  s.remove_prefix(1);
  if (parts[1] >= 60.0 || parts[2] >= 60.0) return false;
  // Minutes or seconds with a fraction may only be the last part given.
  const double value = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
  if (value > max_deg) return false;
  deg = hemi == positive ? value : -value;
  return true;
}

bool parse_radius(std::string_view text, double& radius_nm) {
  text = trim(text);
  const auto t = split_tokens(text);
  if (t.empty()) return false;
  const auto r = parse_double(t[0]);
  if (!r || *r <= 0.0 || *r > 1000.0) return false;
  radius_nm = *r;
  return true;
}

// Every command of the format, read or skipped.
bool is_openair_command(std::string_view cmd) {
  static constexpr std::string_view COMMANDS[] = {"AC", "AN", "AY", "AL", "AH", "AF", "AG", "AI",
                                                  "AX", "AA", "TP", "AT", "V",  "DP", "DC", "DA",
                                                  "DB", "DY", "SP", "SB", "TO", "TC"};
  for (const std::string_view c : COMMANDS)
    if (cmd == c) return true;
  return false;
}

class OpenAirParser {
 public:
  OpenAirParser(std::vector<OpenAirSpace>& spaces, Diagnostics& diagnostics, const std::string& path,
                const AirspaceFilter& keep)
      : spaces_(spaces), diagnostics_(diagnostics), path_(path), keep_(keep) {}

  void line(long number, std::string_view raw) {
    line_ = number;
    std::string text = fold_to_ascii_upper(raw);
    if (const auto semi = text.find(';'); semi != std::string::npos) text.resize(semi);
    const std::string_view s = trim(text);
    if (s.empty() || s.front() == '*' || s.starts_with("//")) return;
    std::size_t cmd_end = 0;
    while (cmd_end < s.size() && s[cmd_end] != ' ' && s[cmd_end] != '\t') ++cmd_end;
    const std::string_view cmd = s.substr(0, cmd_end);
    const std::string_view arg = trim(s.substr(cmd_end));
    if (!first_record_line_) {
      first_record_line_ = number;
      first_record_is_openair_ = is_openair_command(cmd);
      first_record_text_ = std::string(raw.substr(0, 60));
      if (!first_record_is_openair_) return;
    }
    if (!first_record_is_openair_) return;
    if (cmd == "AC") {
      any_airspace_ = true;
      return start(arg);
    }
    if (cmd == "TO" || cmd == "TC") {  // terrain outlines: not airspace
      finish();
      skipping_ = true;
      return;
    }
    if (cmd == "SP" || cmd == "SB" || cmd == "DY") return;
    if (skipping_) return;
    if (!current_) {
      if (cmd == "AN" || cmd == "AL" || cmd == "AH" || cmd == "DP" || cmd == "DC" || cmd == "DA" ||
          cmd == "DB" || cmd == "V" || cmd == "AT")
        bad("airspace command before the first AC");
      return;
    }
    if (cmd == "AN") current_->name = std::string(arg);
    else if (cmd == "AY") current_->type = std::string(arg);
    else if (cmd == "AL") current_->floor = std::string(arg);
    else if (cmd == "AH") current_->ceiling = std::string(arg);
    else if (cmd == "AF" || cmd == "AG" || cmd == "AI" || cmd == "AX" || cmd == "AA" || cmd == "TP") return;
    else if (cmd == "AT") label(arg);
    else if (cmd == "V") variable(arg);
    else if (cmd == "DP") point(arg);
    else if (cmd == "DC") circle(arg);
    else if (cmd == "DA") arc_by_angles(arg);
    else if (cmd == "DB") arc_by_points(arg);
    else bad("unknown command");
  }

  void finish() {
    if (!current_) return;
    if (current_->pieces.empty()) diagnostics_.malformed(path_, current_->line, "airspace has no outline");
    if (current_->pieces.empty() || (keep_ && !keep_(*current_))) {
      pieces_kept_ -= current_->pieces.size();
      spaces_.pop_back();
    }
    current_ = nullptr;
  }

  // The first record is no OpenAir command: the rest of the file is not read.
  bool refused() const { return first_record_line_ && !first_record_is_openair_; }

  // Why the file is not OpenAir, or empty when it is.
  std::string not_openair() const {
    if (refused()) {
      std::string shown = fold_to_ascii_upper(first_record_text_);
      for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
      return path_ + ":" + std::to_string(first_record_line_) + ": not an OpenAir file: \"" + shown +
             "\" is not an OpenAir record";
    }
    if (!any_airspace_) return path_ + ": not an OpenAir file: it holds no airspace (no AC record)";
    return {};
  }

 private:
  void bad(const std::string& what) { diagnostics_.malformed(path_, line_, what); }

  void start(std::string_view cls) {
    finish();
    skipping_ = false;
    spaces_.emplace_back();
    current_ = &spaces_.back();
    current_->cls = std::string(cls);
    current_->path = path_;
    current_->line = line_;
    clockwise_ = true;  // the direction starts clockwise in every airspace
    has_centre_ = false;
  }

  void label(std::string_view arg) {
    LatLon p;
    if (!parse_openair_coordinate(arg, p)) return bad("label position is not a coordinate");
    current_->label_points.push_back(p);
  }

  // "V X=42:21:45 N 071:00:39 W", "V D=-", "V W=2.5", "V Z=10"
  void variable(std::string_view arg) {
    const auto eq = arg.find('=');
    if (eq == std::string_view::npos) return bad("V without '='");
    const std::string_view name = trim(arg.substr(0, eq));
    std::string_view value = trim(arg.substr(eq + 1));
    if (name == "X") {
      LatLon p;
      if (!parse_openair_coordinate(value, p)) return bad("centre is not a coordinate");
      centre_ = p;
      has_centre_ = true;
    } else if (name == "D") {
      if (value.empty() || (value.front() != '+' && value.front() != '-'))
        return bad("direction is not + or -");
      clockwise_ = value.front() == '+';
    }
  }

  void add_piece(const OutlinePiece& piece) {
    check_room(pieces_kept_, MAX_KEPT_ROWS, path_, "airspace outline points");
    ++pieces_kept_;
    current_->pieces.push_back(piece);
  }

  void point(std::string_view arg) {
    OutlinePiece piece;
    if (!parse_openair_coordinate(arg, piece.point)) return bad("point is not a coordinate");
    add_piece(piece);
  }

  void circle(std::string_view arg) {
    OutlinePiece piece;
    piece.kind = OutlinePiece::CIRCLE;
    if (!has_centre_) return bad("circle without a centre (V X=)");
    if (!parse_radius(arg, piece.radius_nm)) return bad("circle radius is not a distance in nm");
    piece.centre = centre_;
    add_piece(piece);
  }

  // "DA 10, 270, 290": radius nm, start and end bearing from the centre.
  void arc_by_angles(std::string_view arg) {
    if (!has_centre_) return bad("arc without a centre (V X=)");
    double v[3] = {};
    for (int i = 0; i < 3; ++i) {
      skip_separators(arg);
      const bool negative = !arg.empty() && arg.front() == '-';
      if (negative) arg.remove_prefix(1);
      if (!parse_number(arg, v[i])) return bad("arc needs a radius and two bearings");
      if (negative) v[i] = -v[i];
    }
    if (v[0] <= 0.0 || v[0] > 1000.0) return bad("arc radius is not a distance in nm");
    OutlinePiece piece;
    piece.kind = OutlinePiece::ARC;
    piece.centre = centre_;
    piece.radius_nm = v[0];
    piece.start_deg = v[1];
    piece.end_deg = v[2];
    piece.clockwise = clockwise_;
    add_piece(piece);
  }

  // "DB 42:20:00 N 071:10:00 W, 42:25:00 N 071:00:00 W": from the first point to the
  // second about the centre, with the first point's distance as the radius (the second
  // point is often a few metres off it; only its bearing is used).
  void arc_by_points(std::string_view arg) {
    if (!has_centre_) return bad("arc without a centre (V X=)");
    LatLon from;
    LatLon to;
    if (!parse_openair_coordinate(arg, from)) return bad("arc start is not a coordinate");
    skip_separators(arg);
    if (!parse_openair_coordinate(arg, to)) return bad("arc end is not a coordinate");
    const DistBrg a = sphere_dist_brg(centre_, from);
    const DistBrg b = sphere_dist_brg(centre_, to);
    if (a.dist_nm <= 0.0 || a.dist_nm > 1000.0) return bad("arc radius is not a distance in nm");
    OutlinePiece piece;
    piece.kind = OutlinePiece::ARC;
    piece.centre = centre_;
    piece.radius_nm = a.dist_nm;
    piece.start_deg = a.brg_deg;
    piece.end_deg = b.brg_deg;
    piece.clockwise = clockwise_;
    add_piece(piece);
  }

  std::vector<OpenAirSpace>& spaces_;
  Diagnostics& diagnostics_;
  const std::string& path_;
  const AirspaceFilter& keep_;
  std::size_t pieces_kept_ = 0;
  OpenAirSpace* current_ = nullptr;
  bool skipping_ = false;
  bool clockwise_ = true;
  bool has_centre_ = false;
  LatLon centre_;
  long line_ = 0;
  long first_record_line_ = 0;
  bool first_record_is_openair_ = false;
  std::string first_record_text_;
  bool any_airspace_ = false;
};

}  // namespace

bool parse_openair_coordinate(std::string_view& text, LatLon& pos) {
  std::string_view s = text;
  double lat = 0.0;
  double lon = 0.0;
  if (!parse_angle(s, 'N', 'S', 90.0, lat)) return false;
  skip_separators(s);
  if (!parse_angle(s, 'E', 'W', 180.0, lon)) return false;
  pos = {lat, lon};
  text = s;
  return true;
}

bool read_openair(const std::string& path, std::vector<OpenAirSpace>& spaces,
                  Diagnostics& diagnostics, const AirspaceFilter& keep) {
  LineReader reader;
  if (!open_input(reader, path, diagnostics)) return false;
  OpenAirParser parser(spaces, diagnostics, path, keep);
  std::string_view line;
  try {
    while (!parser.refused() && reader.next(line)) {
      if (reader.too_long())
        report_too_long(reader, diagnostics);
      else
        parser.line(reader.line_number(), line);
    }
    parser.finish();
  } catch (const InputTooLarge& e) {
    diagnostics.error(e.what());
    return false;
  }
  if (reader.error()) {
    diagnostics.error(path + ": read error after line " + std::to_string(reader.line_number()));
    return false;
  }
  if (const std::string why = parser.not_openair(); !why.empty()) {
    diagnostics.error(why);
    return false;
  }
  return true;
}

}  // namespace crvdb
