#include "ourairports_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <unordered_map>

#include "csv_reader.h"
#include "database.h"
#include "input_files.h"
#include "input_rows.h"
#include "text_fold.h"
#include "tokens.h"

namespace crvdb {
namespace {

// The columns read, by their names in OurAirports' data dictionary. last_updated is in
// the per-country downloads only.
enum AirportColumn { A_IDENT, A_TYPE, A_NAME, A_LAT, A_LON, A_ELEVATION, A_MUNICIPALITY, A_GPS_CODE, A_ICAO_CODE,
                     A_IATA_CODE, A_LOCAL_CODE, A_LAST_UPDATED };
constexpr CsvColumn AIRPORT_COLUMNS[] = {
    {"ident", true},         {"type", true},         {"name", true},      {"latitude_deg", true},
    {"longitude_deg", true}, {"elevation_ft", true}, {"municipality", false}, {"gps_code", false},
    {"icao_code", false},    {"iata_code", false},   {"local_code", false}, {"last_updated", false}};

enum RunwayColumn { R_AIRPORT, R_LENGTH, R_CLOSED, R_LE_IDENT, R_LE_LAT, R_LE_LON, R_LE_HEADING, R_HE_IDENT, R_HE_LAT,
                    R_HE_LON, R_HE_HEADING, R_LAST_UPDATED };
constexpr CsvColumn RUNWAY_COLUMNS[] = {
    {"airport_ident", true},    {"length_ft", true},       {"closed", true},           {"le_ident", true},
    {"le_latitude_deg", true},  {"le_longitude_deg", true}, {"le_heading_degT", true}, {"he_ident", true},
    {"he_latitude_deg", true},  {"he_longitude_deg", true}, {"he_heading_degT", true}, {"last_updated", false}};

enum FrequencyColumn { F_AIRPORT, F_TYPE, F_MHZ, F_LAST_UPDATED };
constexpr CsvColumn FREQUENCY_COLUMNS[] = {
    {"airport_ident", true}, {"type", true}, {"frequency_mhz", true}, {"last_updated", false}};

enum NavaidColumn { N_IDENT, N_TYPE, N_NAME, N_KHZ, N_LAT, N_LON, N_ELEVATION, N_SLAVED, N_MAGNETIC, N_LAST_UPDATED };
constexpr CsvColumn NAVAID_COLUMNS[] = {
    {"ident", true},         {"type", true},         {"name", true},
    {"frequency_khz", true}, {"latitude_deg", true}, {"longitude_deg", true},
    {"elevation_ft", true},  {"slaved_variation_deg", false}, {"magnetic_variation_deg", false},
    {"last_updated", false}};

bool later(const CivilDate& a, const CivilDate& b) {
  return a.year != b.year ? a.year > b.year : a.month != b.month ? a.month > b.month : a.day > b.day;
}

void take_date(std::optional<CivilDate>& newest, const CivilDate& date) {
  if (!newest || later(date, *newest)) newest = date;
}

void take_file_date(const std::string& path, OurAirportsDate& date) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) take_date(date.newest_file, utc_date(st.st_mtime));
}

// "2025-12-30T14:02:11+00:00" (or with a blank before the time): the date.
void take_row_date(std::string_view text, OurAirportsDate& date) {
  text = trim(text);
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return;
  const auto year = parse_long(text.substr(0, 4));
  const auto month = parse_long(text.substr(5, 2));
  const auto day = parse_long(text.substr(8, 2));
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31) return;
  take_date(date.newest_row, {static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day)});
}

// An optional number: nothing for an empty field, else the number in low..high.
std::string optional_number(std::string_view field, const char* what, double low, double high,
                            std::optional<double>& value) {
  field = trim(field);
  value.reset();
  if (field.empty()) return {};
  double v = 0.0;
  std::string why = number_in_range(field, what, low, high, v);
  if (why.empty()) value = v;
  return why;
}

// A runway end's position: both fields or neither.
std::string end_position(std::string_view lat, std::string_view lon, const char* what,
                         std::optional<LatLon>& pos) {
  pos.reset();
  lat = trim(lat);
  lon = trim(lon);
  if (lat.empty() && lon.empty()) return {};
  if (lat.empty() || lon.empty()) return std::string(what) + " has a latitude or a longitude but not both";
  LatLon p;
  std::string why = position_fields(lat, lon, what, p);
  if (why.empty()) pos = p;
  return why;
}

constexpr double ELEVATION_LIMIT_FT = 30000.0;

// Looks texts up by a view, without making a string of each runway's airport ident.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

class AirportsReading {
 public:
  AirportsReading(OurAirportsData& data, const std::optional<Region>& keep) : data_(data), keep_(keep) {}

  std::string airport(const CsvReader& r, const std::string& path) {
    take_row_date(r.field(A_LAST_UPDATED), data_.airports_date);
    LatLon pos;
    if (std::string why = position_fields(trim(r.field(A_LAT)), trim(r.field(A_LON)), "airport", pos); !why.empty())
      return why;
    if (keep_ && !keep_->contains(pos)) return {};
    const std::string type(trim(r.field(A_TYPE)));
    if (type == "closed_airport") {
      ++data_.closed_airports;
      return {};
    }
    const std::string_view ident = trim(r.field(A_IDENT));
    if (ident.empty()) return "airport has no ident";
    if (type.empty()) return "airport has no type";
    std::optional<double> elevation;
    if (std::string why = optional_number(r.field(A_ELEVATION), "airport elevation_ft", -ELEVATION_LIMIT_FT,
                                          ELEVATION_LIMIT_FT, elevation);
        !why.empty())
      return why;
    // Each airport is a waypoint: more than wp.db holds cannot build.
    check_room(data_.airports.size(), RECORD_LIMIT, path, "airports");
    OurAirportsAirport a;
    a.type = type;
    a.ident = std::string(ident);
    a.gps_code = std::string(trim(r.field(A_GPS_CODE)));
    a.icao_code = std::string(trim(r.field(A_ICAO_CODE)));
    a.local_code = std::string(trim(r.field(A_LOCAL_CODE)));
    a.iata_code = std::string(trim(r.field(A_IATA_CODE)));
    a.name = std::string(r.field(A_NAME));
    a.municipality = std::string(r.field(A_MUNICIPALITY));
    a.pos = pos;
    a.elevation_ft = elevation ? static_cast<int>(std::lround(*elevation)) : 0;
    a.path = path;
    a.line = r.line_number();
    if (!by_ident_.emplace(a.ident, data_.airports.size()).second) return "airport ident " + a.ident + " is given twice";
    data_.airports.push_back(std::move(a));
    return {};
  }

  std::string runway(const CsvReader& r, const std::string& path) {
    take_row_date(r.field(R_LAST_UPDATED), data_.airports_date);
    const std::string_view airport_ident = trim(r.field(R_AIRPORT));
    if (airport_ident.empty()) return "runway has no airport_ident";
    OurAirportsAirport* airport = find(airport_ident);
    if (!airport) return {};  // an airport outside the region, or closed
    const std::string_view closed = trim(r.field(R_CLOSED));
    if (closed != "0" && closed != "1" && !closed.empty()) return "runway closed is not 0 or 1";
    if (closed == "1") {
      ++data_.closed_runways;
      return {};
    }
    OurAirportsRunway runway;
    std::string why = optional_number(r.field(R_LENGTH), "runway length_ft", 0.0, 100000.0, runway.length_ft);
    const RunwayColumn columns[2][4] = {{R_LE_IDENT, R_LE_LAT, R_LE_LON, R_LE_HEADING},
                                        {R_HE_IDENT, R_HE_LAT, R_HE_LON, R_HE_HEADING}};
    const char* names[2] = {"runway low end", "runway high end"};
    for (int e = 0; e < 2 && why.empty(); ++e) {
      OurAirportsRunwayEnd& end = runway.ends[e];
      end.ident = std::string(trim(r.field(columns[e][0])));
      why = end_position(r.field(columns[e][1]), r.field(columns[e][2]), names[e], end.pos);
      if (why.empty())
        why = optional_number(r.field(columns[e][3]), e == 0 ? "runway le_heading_degT" : "runway he_heading_degT",
                              -360.0, 360.0, end.heading_true_deg);
    }
    if (!why.empty()) return why;
    if (runway.ends[0].ident.empty() && runway.ends[1].ident.empty()) return "runway has neither le_ident nor he_ident";
    check_room(kept_runways_++, MAX_KEPT_ROWS, path, "runways");
    airport->runways.push_back(std::move(runway));
    return {};
  }

  std::string frequency(const CsvReader& r, const std::string& path) {
    take_row_date(r.field(F_LAST_UPDATED), data_.airports_date);
    const std::string_view airport_ident = trim(r.field(F_AIRPORT));
    if (airport_ident.empty()) return "frequency has no airport_ident";
    OurAirportsAirport* airport = find(airport_ident);
    if (!airport) return {};
    double mhz = 0.0;
    if (std::string why = number_in_range(trim(r.field(F_MHZ)), "frequency_mhz", 0.001, 1000.0, mhz); !why.empty())
      return why;
    check_room(kept_frequencies_++, MAX_KEPT_ROWS, path, "frequencies");
    airport->freqs.push_back({fold_to_ascii_upper(trim(r.field(F_TYPE))), std::lround(mhz * 1000.0)});
    return {};
  }

 private:
  OurAirportsAirport* find(std::string_view ident) {
    const auto it = by_ident_.find(ident);
    return it == by_ident_.end() ? nullptr : &data_.airports[it->second];
  }

  OurAirportsData& data_;
  const std::optional<Region>& keep_;
  std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> by_ident_;
  std::size_t kept_runways_ = 0, kept_frequencies_ = 0;
};

std::string navaid_row(const CsvReader& r, OurAirportsData& data, const std::optional<Region>& keep,
                       const std::string& path) {
  take_row_date(r.field(N_LAST_UPDATED), data.navaids_date);
  LatLon pos;
  if (std::string why = position_fields(trim(r.field(N_LAT)), trim(r.field(N_LON)), "navaid", pos); !why.empty())
    return why;
  if (keep && !keep->contains(pos)) return {};
  OurAirportsNavaid n;
  n.ident = ident_text(trim(r.field(N_IDENT)));
  if (n.ident.empty() || n.ident.size() > 5) return "navaid ident is not 1 to 5 letters or digits";
  n.type = fold_to_ascii_upper(trim(r.field(N_TYPE)));
  if (n.type.empty()) return "navaid has no type";
  std::optional<double> value;
  std::string why = optional_number(r.field(N_KHZ), "navaid frequency_khz", 0.0, 2000000.0, value);
  if (!why.empty()) return why;
  n.freq_khz = value ? std::lround(*value) : 0;
  why = optional_number(r.field(N_ELEVATION), "navaid elevation_ft", -ELEVATION_LIMIT_FT, ELEVATION_LIMIT_FT, value);
  if (!why.empty()) return why;
  n.elevation_ft = value ? static_cast<int>(std::lround(*value)) : 0;
  why = optional_number(r.field(N_SLAVED), "navaid slaved_variation_deg", -180.0, 180.0, n.slaved_variation_east_deg);
  if (why.empty())
    why = optional_number(r.field(N_MAGNETIC), "navaid magnetic_variation_deg", -180.0, 180.0,
                          n.magnetic_variation_east_deg);
  if (!why.empty()) return why;
  n.name = std::string(r.field(N_NAME));
  n.pos = pos;
  n.path = path;
  n.line = r.line_number();
  check_room(data.navaids.size(), MAX_KEPT_ROWS, path, "navaids");
  data.navaids.push_back(std::move(n));
  return {};
}

// Where --from looks for each file, in each folder.
struct OurAirportsCandidates {
  std::string OurAirportsFiles::*file;
  const char* name;   // "runways.csv"
  const char* gives;  // what the database lacks without it
};
constexpr OurAirportsCandidates OURAIRPORTS_CANDIDATES[] = {
    {&OurAirportsFiles::airports, "airports.csv", "airports"},
    {&OurAirportsFiles::runways, "runways.csv", "runways"},
    {&OurAirportsFiles::frequencies, "airport-frequencies.csv", "airport frequencies"},
    {&OurAirportsFiles::navaids, "navaids.csv", "navaids from OurAirports"},
};

}  // namespace

void find_ourairports_files(const std::vector<std::string>& folders, OurAirportsFiles& files,
                            Diagnostics& diagnostics) {
  for (const auto& c : OURAIRPORTS_CANDIDATES) {
    std::string& file = files.*c.file;
    const std::string packed = std::string(c.name) + ".gz";
    const char* const names[] = {c.name, packed.c_str()};
    for (const auto& folder : folders)
      if (file.empty()) file = first_existing(folder, names);
  }
  if (files.airports.empty()) return;
  for (const auto& c : OURAIRPORTS_CANDIDATES)
    if ((files.*c.file).empty())
      diagnostics.warning(std::string("no ") + c.name + " found beside " + files.airports + ": the database has no " +
                          c.gives);
}

std::string OurAirportsData::cycle() const {
  std::optional<CivilDate> date = airports_date.newest_row;
  if (navaids_date.newest_row) take_date(date, *navaids_date.newest_row);
  if (!date) {
    date = airports_date.newest_file;
    if (navaids_date.newest_file) take_date(date, *navaids_date.newest_file);
  }
  return date ? airac_cycle_containing(*date) : std::string();
}

bool read_ourairports_airports(const OurAirportsFiles& files, OurAirportsData& data, Diagnostics& diagnostics,
                               const std::optional<Region>& keep) {
  AirportsReading reading(data, keep);
  const auto read = [&](const std::string& path, const char* what, const CsvColumn* columns, std::size_t count,
                        std::string (AirportsReading::*row)(const CsvReader&, const std::string&)) {
    if (path.empty()) return true;
    take_file_date(path, data.airports_date);
    return read_csv_file(path, what, columns, count, diagnostics,
                         [&](const CsvReader& r) { return (reading.*row)(r, path); });
  };
  return read(files.airports, "OurAirports' airports.csv", AIRPORT_COLUMNS, std::size(AIRPORT_COLUMNS),
              &AirportsReading::airport) &&
         read(files.runways, "OurAirports' runways.csv", RUNWAY_COLUMNS, std::size(RUNWAY_COLUMNS),
              &AirportsReading::runway) &&
         read(files.frequencies, "OurAirports' airport-frequencies.csv", FREQUENCY_COLUMNS,
              std::size(FREQUENCY_COLUMNS), &AirportsReading::frequency);
}

bool read_ourairports_navaids(const std::string& path, OurAirportsData& data, Diagnostics& diagnostics,
                              const std::optional<Region>& keep) {
  take_file_date(path, data.navaids_date);
  return read_csv_file(path, "OurAirports' navaids.csv", NAVAID_COLUMNS, std::size(NAVAID_COLUMNS), diagnostics,
                       [&](const CsvReader& r) { return navaid_row(r, data, keep, path); });
}

}  // namespace crvdb
