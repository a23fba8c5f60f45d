// X-Plane 11 and 12 flight plans, .fms version 1100: a header ("I" or "A", "1100 Version",
// "CYCLE yymm"), the departure and destination lines, "NUMENR n" and n waypoint lines of
// type, ident, via, altitude, latitude and longitude. The via column names the airway of
// the leg that arrives at the point, or DRCT (ADEP, ADES, DEP, DES at the ends).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "crvplan/formats.h"

namespace {

// The waypoint type codes of the enroute lines.
constexpr int FMS_AIRPORT = 1, FMS_NDB = 2, FMS_VOR = 3, FMS_FIX = 11, FMS_LAT_LON = 28;

PointKind kind_of(int type) {
  switch (type) {
    case FMS_AIRPORT: return PointKind::airport;
    case FMS_NDB: return PointKind::ndb;
    case FMS_VOR: return PointKind::vor;
    case FMS_FIX: return PointKind::fix;
    default: return PointKind::user;
  }
}

int type_of(PointKind kind) {
  switch (kind) {
    case PointKind::airport: return FMS_AIRPORT;
    case PointKind::ndb: return FMS_NDB;
    case PointKind::vor: return FMS_VOR;
    case PointKind::fix: return FMS_FIX;
    case PointKind::user: break;
  }
  return FMS_LAT_LON;
}

bool is_direct(const std::string& via) {
  return via == "DRCT" || via == "ADEP" || via == "ADES" || via == "DEP" || via == "DES";
}

std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The AIRAC cycle (yymm: year and number in the year) of today: cycles of 28 days from
// 2020-01-02, the first of cycle 2001.
std::string airac_cycle_today() {
  using namespace std::chrono;
  const sys_days today = floor<days>(system_clock::now());
  const sys_days epoch = sys_days(year{2020} / January / 2);
  const long cycles = (today - epoch).count() / 28;
  const sys_days start = epoch + days(cycles * 28);
  const year y = year_month_day(start).year();
  // The first cycle of that year is the first that starts in it.
  const long first_of_year = ((sys_days(y / January / 1) - epoch).count() + 27) / 28;
  const int number = static_cast<int>(cycles - first_of_year + 1);  // 1 to 14
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d", static_cast<int>(y) % 100, number % 100);
  return text;
}

}  // namespace

bool read_fms(const std::string& text, Route& route, std::string& error) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  const auto at = [](std::size_t index) { return "line " + std::to_string(index + 1); };
  std::size_t k = 0;
  const auto next_line = [&]() {
    while (k < lines.size() && words_of(lines[k]).empty()) ++k;
    return k < lines.size();
  };
  if (!next_line() || (trimmed(lines[k]) != "I" && trimmed(lines[k]) != "A")) {
    error = at(k < lines.size() ? k : 0) +
            ": not a plan file: neither XML (GPX, Garmin, FlightGear) nor an X-Plane plan (\"I\" or \"A\" on its first line)";
    return false;
  }
  ++k;
  if (!next_line()) {
    error = at(k) + ": the version line \"1100 Version\" is missing";
    return false;
  }
  const std::vector<std::string> version = words_of(lines[k]);
  if (version.size() < 2 || (version[1] != "Version" && version[1] != "version")) {
    error = at(k) + ": \"" + trimmed(lines[k]) + "\" is no version line (\"1100 Version\")";
    return false;
  }
  if (version[0] != "1100") {
    error = at(k) + ": an X-Plane plan of version " + version[0] + "; crvplan reads version 1100 (X-Plane 11 and 12)";
    return false;
  }
  ++k;
  long enroute = -1;
  for (; next_line(); ++k) {
    const std::vector<std::string> words = words_of(lines[k]);
    if (words[0] != "NUMENR") continue;  // CYCLE, ADEP, DEPRWY, SID, ...: the points say it all
    char* end = nullptr;
    enroute = words.size() == 2 ? std::strtol(words[1].c_str(), &end, 10) : -1;
    if (words.size() != 2 || *end != '\0' || enroute < 1) {
      error = at(k) + ": \"" + trimmed(lines[k]) + "\" is no count of points (NUMENR n, n at least 1)";
      return false;
    }
    ++k;
    break;
  }
  if (enroute < 0) {
    error = "line " + std::to_string(lines.size()) + ": no NUMENR line before the end of the file";
    return false;
  }
  for (long n = 0; n < enroute; ++n, ++k) {
    if (!next_line()) {
      error = at(lines.size() - 1) + ": NUMENR says " + std::to_string(enroute) + " points; the file ends after " +
              std::to_string(n);
      return false;
    }
    const std::vector<std::string> words = words_of(lines[k]);
    RoutePoint point;
    point.where = at(k);
    char* end = nullptr;
    const long type = std::strtol(words[0].c_str(), &end, 10);
    if (*end == '\0' && words.size() >= 2 && words.size() < 6) {
      error = at(k) + ": the waypoint " + words[1] + " has no " + (words.size() < 5 ? "latitude and longitude" : "longitude") +
              " (type, ident, via, altitude, latitude, longitude)";
      return false;
    }
    if (words.size() < 6 || *end != '\0') {
      error = at(k) + ": \"" + trimmed(lines[k]) +
              "\" is no waypoint line (type, ident, via, altitude, latitude, longitude)";
      return false;
    }
    if (!parse_degrees(words[4], 90, point.lat) || !parse_degrees(words[5], 180, point.lon)) {
      error = at(k) + ": \"" + words[4] + " " + words[5] + "\" is no position (decimal degrees)";
      return false;
    }
    point.kind = kind_of(static_cast<int>(type));
    point.ident = words[1];
    if (!is_direct(words[2]) && n > 0) point.airway = words[2];
    route.points.push_back(point);
  }
  return true;
}

std::string write_fms(const Route& route) {
  std::string out = "I\n1100 Version\nCYCLE " + airac_cycle_today() + "\n";
  const RoutePoint& first = route.points.front();
  const RoutePoint& last = route.points.back();
  // A plan that starts or ends elsewhere than at an airport names the point with DEP/DES.
  out += std::string(first.kind == PointKind::airport ? "ADEP " : "DEP ") + exchange_ident(first) + "\n";
  out += std::string(last.kind == PointKind::airport ? "ADES " : "DES ") + exchange_ident(last) + "\n";
  out += "NUMENR " + std::to_string(route.points.size()) + "\n";
  for (std::size_t k = 0; k < route.points.size(); ++k) {
    const RoutePoint& p = route.points[k];
    std::string via = p.airway.empty() ? "DRCT" : p.airway;
    if (k == 0) via = first.kind == PointKind::airport ? "ADEP" : "DRCT";
    if (k + 1 == route.points.size() && p.airway.empty() && p.kind == PointKind::airport) via = "ADES";
    std::string ident = exchange_ident(p);
    for (char& c : ident)
      if (c == ' ') c = '_';  // the columns are blank-separated
    out += std::to_string(type_of(p.kind)) + " " + ident + " " + via + " 0.000000 " + degrees_text(p.lat) + " " +
           degrees_text(p.lon) + "\n";
  }
  return out;
}
