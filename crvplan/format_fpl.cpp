// Garmin flight plans, FlightPlan v1 XML (.fpl): a <waypoint-table> of waypoints with
// identifier, type, country code and position, and a <route> of <route-point>s that name
// them by identifier, type and country code (a database waypoint the optional table lacks
// is named by its identifier alone). FlightPlan v1 has no element for an airway:
// every leg of an .fpl is direct, and a plan is written with the fixes of its airways.
#include <map>
#include <tuple>

#include "crvplan/formats.h"

namespace {

constexpr const char* FPL_NAMESPACE = "http://www8.garmin.com/xmlschemas/FlightPlan/v1";

// The table's key: identifier, type and country code.
using WaypointKey = std::tuple<std::string, std::string, std::string>;

// A Garmin identifier: upper-case letters and digits, at most 12.
std::string garmin_identifier(const RoutePoint& point) {
  std::string id;
  for (const char c : exchange_ident(point))
    if (((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) && id.size() < 12) id += c;
  return id.empty() ? "WPT" : id;
}

}  // namespace

bool read_fpl(const XmlElement& root, Route& route, std::string& error) {
  if (root.name_space != FPL_NAMESPACE) {
    error = root.where() + ": <flight-plan> of the namespace \"" + root.name_space + "\", not FlightPlan v1's (" +
            FPL_NAMESPACE + ")";
    return false;
  }
  std::map<WaypointKey, RoutePoint> table;
  const XmlElement* waypoints = root.child("waypoint-table");
  if (waypoints) {
    for (const XmlElement* w : waypoints->children_named("waypoint")) {
      RoutePoint point;
      point.ident = w->child_text("identifier");
      point.kind = kind_of_waypoint_type(w->child_text("type"));
      point.where = w->where();
      if (!w->child("lat") || !w->child("lon")) {
        error = w->where() + ": waypoint " + point.ident + " has no <" + (w->child("lat") ? "lon" : "lat") + ">";
        return false;
      }
      if (!parse_degrees(w->child_text("lat"), 90, point.lat) || !parse_degrees(w->child_text("lon"), 180, point.lon)) {
        error = w->where() + ": waypoint " + point.ident + " has no position in <lat> and <lon> (decimal degrees)";
        return false;
      }
      table[{point.ident, w->child_text("type"), w->child_text("country-code")}] = point;
    }
  }
  const XmlElement* plan = root.child("route");
  if (!plan) {
    error = root.where() + ": no <route>";
    return false;
  }
  route.name = plan->child_text("route-name");
  for (const XmlElement* r : plan->children_named("route-point")) {
    const WaypointKey key{r->child_text("waypoint-identifier"), r->child_text("waypoint-type"),
                          r->child_text("waypoint-country-code")};
    auto found = table.find(key);
    // Writers differ in the country code they give a route point (none, or the table's):
    // a waypoint of that identifier and type alone in the table is the one meant.
    if (found == table.end()) {
      int same = 0;
      for (auto it = table.begin(); it != table.end(); ++it)
        if (std::get<0>(it->first) == std::get<0>(key) && std::get<1>(it->first) == std::get<1>(key) && ++same == 1)
          found = it;
      if (same != 1) found = table.end();
    }
    // The table is optional in the schema: a database waypoint it lacks is named by its
    // identifier alone; a user waypoint has no other position than the table's.
    if (found == table.end() && (std::get<1>(key) == "USER WAYPOINT" || std::get<0>(key).empty())) {
      error = r->where() + ": the route point " + std::get<0>(key) + " (" + std::get<1>(key) +
              ") is not in the <waypoint-table>, which alone gives a user waypoint's position";
      return false;
    }
    RoutePoint point;
    if (found != table.end()) {
      point = found->second;
    } else {
      point.ident = std::get<0>(key);
      point.kind = kind_of_waypoint_type(std::get<1>(key));
      point.has_position = false;
    }
    point.where = r->where();
    route.points.push_back(point);
  }
  if (route.points.empty()) {
    error = plan->where() + ": the route has no <route-point>";
    return false;
  }
  return true;
}

std::string write_fpl(const Route& route) {
  std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  out += "<flight-plan xmlns=\"" + std::string(FPL_NAMESPACE) + "\">\n";
  // Each waypoint once in the table, as its key requires.
  out += "  <waypoint-table>\n";
  std::map<WaypointKey, bool> written;
  for (const RoutePoint& p : route.points) {
    const WaypointKey key{garmin_identifier(p), waypoint_type_text(p.kind), ""};
    if (written[key]) continue;
    written[key] = true;
    out += "    <waypoint>\n";
    out += "      <identifier>" + xml_escaped(std::get<0>(key)) + "</identifier>\n";
    out += "      <type>" + std::string(waypoint_type_text(p.kind)) + "</type>\n";
    out += "      <country-code></country-code>\n";
    out += "      <lat>" + degrees_text(p.lat) + "</lat>\n";
    out += "      <lon>" + degrees_text(p.lon) + "</lon>\n";
    out += "      <comment></comment>\n";
    out += "    </waypoint>\n";
  }
  out += "  </waypoint-table>\n  <route>\n";
  if (!route.name.empty()) out += "    <route-name>" + xml_escaped(route.name) + "</route-name>\n";
  out += "    <flight-plan-index>1</flight-plan-index>\n";
  for (const RoutePoint& p : route.points) {
    out += "    <route-point>\n";
    out += "      <waypoint-identifier>" + xml_escaped(garmin_identifier(p)) + "</waypoint-identifier>\n";
    out += "      <waypoint-type>" + std::string(waypoint_type_text(p.kind)) + "</waypoint-type>\n";
    out += "      <waypoint-country-code></waypoint-country-code>\n";
    out += "    </route-point>\n";
  }
  out += "  </route>\n</flight-plan>\n";
  return out;
}
