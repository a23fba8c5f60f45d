#include "crvplan/formats.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "crvplan/text.h"

namespace {

constexpr PlanFormat FORMATS[] = {
    {"gpx", "GPX 1.1 route", "gpx", read_gpx, nullptr, write_gpx},
    {"fms", "X-Plane 11/12 flight plan (.fms, version 1100)", nullptr, nullptr, read_fms, write_fms},
    {"fpl", "Garmin flight plan (.fpl, FlightPlan v1)", "flight-plan", read_fpl, nullptr, write_fpl},
    {"fgfs", "FlightGear route manager route (.xml)", "PropertyList", read_fgfs, nullptr, write_fgfs},
};

}  // namespace

const PlanFormat* find_format(const std::string& name) {
  for (const PlanFormat& format : FORMATS)
    if (name == format.name) return &format;
  return nullptr;
}

std::string format_names() {
  std::string names;
  for (const PlanFormat& format : FORMATS) names += (names.empty() ? "" : "|") + std::string(format.name);
  return names;
}

bool read_plan_file(const std::string& text, Route& route, const PlanFormat*& format, std::string& error) {
  if (text.size() > MAX_PLAN_FILE_BYTES) {
    error = "the file is " + std::to_string(text.size()) + " bytes, more than any plan file (at most " +
            std::to_string(MAX_PLAN_FILE_BYTES) + ")";
    return false;
  }
  // An XML document begins with "<" (after a byte order mark and blanks); the one text
  // format begins with its "I" or "A" line.
  std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  start = text.find_first_not_of(" \t\r\n", start);
  if (start == std::string::npos) {
    error = "the file is empty";
    return false;
  }
  if (text[start] != '<') {
    format = find_format("fms");
    return format->read_text(text, route, error);
  }
  const std::unique_ptr<XmlElement> root = parse_xml(text, error);
  if (!root) return false;
  for (const PlanFormat& row : FORMATS) {
    if (row.xml_root && root->name == row.xml_root) {
      format = &row;
      return row.read_xml(*root, route, error);
    }
  }
  error = root->where() + ": not a plan: the root of a GPX file is <gpx>, of a Garmin plan <flight-plan>, of a "
                          "FlightGear route <PropertyList>";
  return false;
}

bool parse_degrees(const std::string& text, double limit, double& degrees) {
  const std::string t = trimmed(text);
  if (t.empty()) return false;
  char* end = nullptr;
  degrees = std::strtod(t.c_str(), &end);
  return end == t.c_str() + t.size() && std::isfinite(degrees) && std::fabs(degrees) <= limit;
}

std::string degrees_text(double degrees) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", degrees);
  return text;
}

std::string exchange_ident(const RoutePoint& point) {
  return !point.ident.empty() && point.ident[0] == '*' ? point.ident.substr(1) : point.ident;
}

const char* waypoint_type_text(PointKind kind) {
  switch (kind) {
    case PointKind::airport: return "AIRPORT";
    case PointKind::ndb: return "NDB";
    case PointKind::vor: return "VOR";
    case PointKind::fix: return "INT";
    case PointKind::user: break;
  }
  return "USER WAYPOINT";
}

PointKind kind_of_waypoint_type(std::string type) {
  type = upper(type);
  if (type == "AIRPORT") return PointKind::airport;
  if (type == "NDB") return PointKind::ndb;
  if (type == "VOR") return PointKind::vor;
  if (type == "INT" || type == "INT-VRP" || type == "FIX" || type == "INTERSECTION") return PointKind::fix;
  return PointKind::user;
}
