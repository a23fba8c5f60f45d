#include "apt_reader.h"

#include <cmath>
#include <utility>

#include "database.h"
#include "text_fold.h"
#include "tokens.h"
#include "xplane_file.h"

namespace crvdb {
namespace {

using Tokens = std::vector<std::string_view>;

std::optional<LatLon> position_at(const Tokens& t, std::size_t lat_index) {
  const auto lat = parse_double(t[lat_index]);
  const auto lon = parse_double(t[lat_index + 1]);
  if (!lat || !lon || !valid_position(*lat, *lon)) return std::nullopt;
  return LatLon{*lat, *lon};
}

LatLon midpoint(const LatLon& a, const LatLon& b) {
  return {(a.lat + b.lat) / 2.0, (a.lon + b.lon) / 2.0};
}

bool is_read_row(long code) {
  return code == 1 || code == 16 || code == 17 || code == 99 || code == 100 || code == 101 ||
         code == 102 || code == 14 || code == 18 || code == 1302 || (code >= 50 && code <= 56) ||
         (code >= 1050 && code <= 1056);
}

// No end row: row 99 goes to the parser, which closes the last airport on it, and the
// rows after it are read on.
constexpr XPlaneFormat APT_FORMAT{
    .name = "apt.dat", .lowest_version = 1000, .supported = "1000 and later are", .end_row = ""};

class AptParser {
 public:
  AptParser(AptData& data, const std::string& path, const std::optional<Region>& keep,
            Diagnostics& diagnostics)
      : data_(data), path_(path), keep_(keep), diagnostics_(diagnostics) {}

  // Returns why the row is malformed, or empty.
  std::string line(long number, std::string_view text) {
    line_ = number;
    row(text);
    return std::exchange(why_, {});
  }

  // The block of the airport being read has ended: it is kept when it has a position
  // inside the region.
  void end_block() {
    if (!current_) return;
    current_ = nullptr;
    const auto pos = airport_position(data_.airports.back());
    if (!pos) {
      diagnostics_.malformed(data_.airports.back().path, data_.airports.back().line,
                             "airport has no runway, helipad or tower position");
      data_.airports.pop_back();
    } else if (keep_ && !keep_->contains(*pos)) {
      data_.airports.pop_back();
    } else {
      // Each airport is a waypoint: more than wp.db holds cannot build.
      check_room(data_.airports.size() - 1, RECORD_LIMIT, path_, "airports");
    }
  }

 private:
  void row(std::string_view text) {
    // Most rows (pavement, taxiways, signs, lights, traffic flow) are of no use here: look
    // at the row code first and split only the rows that are read.
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at == text.size()) return;
    long code_value = 0;
    std::size_t digits = 0;
    while (at + digits < text.size() && digits < 6 && text[at + digits] >= '0' && text[at + digits] <= '9')
      code_value = code_value * 10 + (text[at + digits++] - '0');
    const bool ends = at + digits == text.size() || text[at + digits] == ' ' || text[at + digits] == '\t';
    if (digits > 0 && ends && !is_read_row(code_value)) return;
    split_tokens_into(text, tokens_);
    const Tokens& t = tokens_;
    const auto code = parse_long(t[0]);
    if (!code) return bad("row code is not a number");
    switch (*code) {
      case 1:
      case 16:
      case 17: return header(static_cast<int>(*code), text, t);
      case 99: return end_block();
      default: break;
    }
    if (!current_) return;  // rows of a skipped block, or before the first airport
    switch (*code) {
      case 100: return land_runway(t);
      case 101: return water_runway(t);
      case 102: return helipad(t);
      case 14: return tower_view(t);
      case 18: return beacon(t);
      case 1302: return metadata(text, t);
      default: break;
    }
    if (*code >= 50 && *code <= 56) return frequency(static_cast<int>(*code), false, text, t);
    if (*code >= 1050 && *code <= 1056)
      return frequency(static_cast<int>(*code - 1000), true, text, t);
  }

  void bad(std::string what) { why_ = std::move(what); }

  // "1     3799 0 1 E46  02 Ranch": 0 code (1 land, 16 seaplane base, 17 heliport),
  // 1 elevation ft, 2 tower flag, 3 default-buildings flag (unused), 4 ident, 5.. name.
  void header(int code, std::string_view text, const Tokens& t) {
    end_block();
    if (t.size() < 5) return bad("airport header has fewer than 5 fields");
    double elevation = 0.0;
    if (std::string why = number_in_range(t[1], "airport elevation", -30000.0, 30000.0, elevation); !why.empty())
      return bad(why);
    const std::string ident = ident_text(t[4]);
    if (ident.empty() || ident.size() > 5) return bad("airport ident is not 1 to 5 letters or digits");
    AptAirport airport;
    airport.header_code = code;
    airport.ident = ident;
    airport.name = std::string(rest_from_token(text, 5));
    airport.elevation_ft = static_cast<int>(std::lround(elevation));
    airport.tower_flag = t[2] == "1";
    airport.path = path_;
    airport.line = line_;
    data_.airports.push_back(std::move(airport));
    current_ = &data_.airports.back();
  }

  // "100 30.48 4 0 0.25 0 0 0 15 29.8808 -103.7011 0.00 0.00 1 0 0 0 33 29.8690 ...":
  // 1 width m, 2 surface, 3 shoulder, 4 smoothness, 5 centre lights, 6 edge lights,
  // 7 distance signs, then for each end (from 8 and from 17): name, lat, lon,
  // displaced threshold m, blast pad m, markings, approach lights, TDZ lights, REIL.
  void land_runway(const Tokens& t) {
    if (t.size() < 20) return bad("runway row has fewer than 20 fields");
    const auto a = position_at(t, 9);
    const auto b = position_at(t, 18);
    const auto surface = parse_long(t[2]);
    if (!a || !b || !surface) return bad("runway end position is not valid");
    AptRunway runway;
    runway.surface = static_cast<int>(*surface);
    runway.ends[0] = {std::string(t[8]), *a};
    runway.ends[1] = {std::string(t[17]), *b};
    add_runway(runway);
  }

  // "101 49 1 08 35.04420900 -106.59855700 26 35.04420911 -106.57873289":
  // 1 width m, 2 buoys flag, then for each end (from 3 and from 6): name, lat, lon.
  void water_runway(const Tokens& t) {
    if (t.size() < 9) return bad("water runway row has fewer than 9 fields");
    const auto a = position_at(t, 4);
    const auto b = position_at(t, 7);
    if (!a || !b) return bad("water runway end position is not valid");
    AptRunway runway;
    runway.water = true;
    runway.ends[0] = {std::string(t[3]), *a};
    runway.ends[1] = {std::string(t[6]), *b};
    add_runway(runway);
  }

  void add_runway(const AptRunway& runway) {
    if (!current_->first_area) current_->first_area = midpoint(runway.ends[0].pos, runway.ends[1].pos);
    current_->runways.push_back(runway);
  }

  // "102 H1 47.53918248 -122.30722302 2.00 10.06 10.06 1 0 0 0.25 0": 1 name, 2 lat,
  // 3 lon, 4 true heading, 5 length m, 6 width m, then surface and lighting codes.
  void helipad(const Tokens& t) {
    if (t.size() < 4) return bad("helipad row has fewer than 4 fields");
    const auto p = position_at(t, 2);
    if (!p) return bad("helipad position is not valid");
    if (!current_->first_area) current_->first_area = *p;
  }

  // "14 47.52919450 -122.30000000 100 0 Tower Viewpoint": 1 lat, 2 lon, 3 height ft.
  void tower_view(const Tokens& t) {
    if (t.size() < 3) return bad("tower viewpoint row has fewer than 3 fields");
    const auto p = position_at(t, 1);
    if (!p) return bad("tower viewpoint position is not valid");
    if (!current_->tower_view) current_->tower_view = *p;
  }

  // "18 47.52894500 -122.29985100 1 BCN": 1 lat, 2 lon, 3 beacon type (4 military).
  void beacon(const Tokens& t) {
    if (t.size() < 4) return bad("beacon row has fewer than 4 fields");
    const auto type = parse_long(t[3]);
    if (!type) return bad("beacon type is not a number");
    current_->beacon_type = static_cast<int>(*type);
  }

  // "1302 city Boston", "1302 datum_lat 42.36", "1302 datum_lon -71.00": 1 key, 2.. value.
  void metadata(std::string_view text, const Tokens& t) {
    if (t.size() < 3) return;  // a key without a value carries nothing
    const std::string_view value = rest_from_token(text, 2);
    if (t[1] == "city") {
      current_->city = std::string(value);
    } else if (t[1] == "datum_lat") {
      const auto v = parse_double(value);
      if (!v || std::fabs(*v) > 90.0) return bad("datum_lat is not a latitude");
      current_->datum_lat = *v;
    } else if (t[1] == "datum_lon") {
      const auto v = parse_double(value);
      if (!v || std::fabs(*v) > 180.0) return bad("datum_lon is not a longitude");
      current_->datum_lon = *v;
    }
  }

  // "54 11830 TWR": 1 frequency in 10 kHz units (25 kHz channels cut: 11802 is 118.025),
  // 2.. name. "1054 118300 TWR": the same in kHz.
  void frequency(int code, bool khz, std::string_view text, const Tokens& t) {
    if (t.size() < 2) return bad("frequency row has no frequency");
    const auto value = parse_long(t[1]);
    if (!value) return bad("frequency is not a whole number");
    long freq_khz = *value;
    if (!khz) {
      freq_khz = *value * 10;
      const long last = *value % 10;
      if (last == 2 || last == 7) freq_khz += 5;
    }
    if (freq_khz < 100000 || freq_khz > 400000) return bad("frequency is outside 100 to 400 MHz");
    current_->freqs.push_back({code, freq_khz, std::string(rest_from_token(text, 2))});
  }

  AptData& data_;
  const std::string& path_;
  const std::optional<Region>& keep_;
  Diagnostics& diagnostics_;
  AptAirport* current_ = nullptr;
  Tokens tokens_;
  long line_ = 0;
  std::string why_;
};

}  // namespace

std::optional<LatLon> airport_position(const AptAirport& airport) {
  if (airport.datum_lat && airport.datum_lon) return LatLon{*airport.datum_lat, *airport.datum_lon};
  if (airport.first_area) return airport.first_area;
  return airport.tower_view;
}

bool read_apt(const std::string& path, AptData& data, Diagnostics& diagnostics,
              const std::optional<Region>& keep) {
  // The block of an airport is built in place; a later header can move the vector, so
  // the parser keeps a pointer only to the last element, which stays valid until the next
  // push_back.
  AptParser parser(data, path, keep, diagnostics);
  const bool read = read_xplane_file(path, APT_FORMAT, data.version, data.cycle, diagnostics,
                                     [&parser](long line, std::string_view text) { return parser.line(line, text); });
  if (!read) return false;
  try {
    parser.end_block();  // a file without its "99"
  } catch (const InputTooLarge& e) {
    diagnostics.error(e.what());
    return false;
  }
  return true;
}

}  // namespace crvdb
