// The plan exchange formats: one row each, with the reader and the writer of its file.
#pragma once
#include <cstddef>
#include <string>

#include "crvplan/route.h"
#include "crvplan/xml_tree.h"

// A file larger than this is no plan file; it is refused before it is read.
constexpr std::size_t MAX_PLAN_FILE_BYTES = 4 * 1024 * 1024;

struct PlanFormat {
  const char* name;         // as --format names it
  const char* description;  // for messages and --help
  // An XML format is told by its root element's local name; nullptr for a text format.
  const char* xml_root;
  // Reads the route; false with `error` naming the line or element.
  bool (*read_xml)(const XmlElement& root, Route& route, std::string& error);
  bool (*read_text)(const std::string& text, Route& route, std::string& error);
  std::string (*write)(const Route& route);
};

const PlanFormat* find_format(const std::string& name);
// "gpx|fms|fpl|fgfs"
std::string format_names();

// Reads a plan file of any of the formats, told by its content; false with `error`.
// `format` is set to the row that read it.
bool read_plan_file(const std::string& text, Route& route, const PlanFormat*& format, std::string& error);

// The readers and writers, one file each.
bool read_gpx(const XmlElement& root, Route& route, std::string& error);
std::string write_gpx(const Route& route);
bool read_fms(const std::string& text, Route& route, std::string& error);
std::string write_fms(const Route& route);
bool read_fpl(const XmlElement& root, Route& route, std::string& error);
std::string write_fpl(const Route& route);
bool read_fgfs(const XmlElement& root, Route& route, std::string& error);
std::string write_fgfs(const Route& route);

// Shared by the readers: a decimal number of degrees within `limit` (90 for a latitude,
// 180 for a longitude); false when the text is none.
bool parse_degrees(const std::string& text, double limit, double& degrees);
// Degrees as the writers write them: six decimals (about 0.1 m).
std::string degrees_text(double degrees);
// The ident of a point as a format that takes letters and digits alone writes it: a user
// waypoint's "*" left out.
std::string exchange_ident(const RoutePoint& point);
// A point's kind in the words of Garmin's waypoint types, which the GPX files write as
// each point's <type> too: AIRPORT, NDB, VOR, INT, USER WAYPOINT; and back, in any case,
// also from INT-VRP, FIX and INTERSECTION, any other word a user waypoint.
const char* waypoint_type_text(PointKind kind);
PointKind kind_of_waypoint_type(std::string type);
