// FlightGear route manager routes (PropertyList XML, version 2): <departure> and
// <destination> with their <airport>, and <route> of <wp> waypoints. A waypoint is a
// "navaid" (an airport, navaid or fix by ident, with the position that tells it from
// others of its ident), "basic" (a position of its own), "runway" (an airport's runway,
// taken as the airport, <icao>) or "via" (the airway <airway> to the fix <to>). A point
// without <lat> and <lon> is found by its ident alone.
#include "crvplan/formats.h"

namespace {

bool read_wp(const XmlElement& wp, RoutePoint& point, std::string& error) {
  const std::string type = wp.child_text("type");
  point.where = wp.where();
  if (type == "navaid" || type == "basic" || type.empty()) {
    point.ident = wp.child_text("ident");
    point.kind = type == "basic" ? PointKind::user : PointKind::fix;
  } else if (type == "runway") {
    point.ident = wp.child_text("icao");
    point.kind = PointKind::airport;
  } else if (type == "via") {
    point.ident = wp.child_text("to");
    point.airway = wp.child_text("airway");
    point.kind = PointKind::fix;
  } else {
    error = wp.where() + ": a waypoint of type \"" + type +
            "\" (crvplan reads navaid, basic, runway and via waypoints)";
    return false;
  }
  const bool lat = wp.child("lat") != nullptr;
  const bool lon = wp.child("lon") != nullptr;
  if (lat != lon || (!lat && (type == "basic" || point.ident.empty()))) {
    error = wp.where() + ": no <" + std::string(lat ? "lon" : "lat") + "> for the waypoint " + point.ident;
    return false;
  }
  point.has_position = lat;
  if (lat && (!parse_degrees(wp.child_text("lat"), 90, point.lat) || !parse_degrees(wp.child_text("lon"), 180, point.lon))) {
    error = wp.where() + ": the waypoint " + point.ident + " has no position in <lat> and <lon> (decimal degrees)";
    return false;
  }
  return true;
}

// The departure or destination airport when the route does not begin or end with it.
void add_airport(const XmlElement* end, bool at_start, Route& route) {
  const std::string airport = end ? end->child_text("airport") : "";
  if (airport.empty()) return;
  const RoutePoint& neighbour = at_start ? route.points.front() : route.points.back();
  if (neighbour.ident == airport) return;
  RoutePoint point;
  point.ident = airport;
  point.has_position = false;
  point.kind = PointKind::airport;
  point.where = end->where();
  route.points.insert(at_start ? route.points.begin() : route.points.end(), point);
}

void write_text_child(std::string& out, const char* indent, const char* name, const char* type, const std::string& value) {
  out += std::string(indent) + "<" + name + " type=\"" + type + "\">" + xml_escaped(value) + "</" + name + ">\n";
}

}  // namespace

bool read_fgfs(const XmlElement& root, Route& route, std::string& error) {
  const XmlElement* plan = root.child("route");
  if (!plan) {
    error = root.where() + ": no <route>: not a FlightGear route manager route";
    return false;
  }
  const std::string version = root.child_text("version");
  if (!version.empty() && version != "1" && version != "2") {
    error = root.child("version")->where() + ": a route of version " + version + "; crvplan reads versions 1 and 2";
    return false;
  }
  for (const XmlElement* wp : plan->children_named("wp")) {
    // A discontinuity is a break the route manager shows; the legs around it are direct.
    if (wp->child_text("type") == "discontinuity") continue;
    RoutePoint point;
    if (!read_wp(*wp, point, error)) return false;
    // A runway waypoint after its airport (or the airport after its runway) is one point.
    if (!route.points.empty() && route.points.back().ident == point.ident && point.airway.empty()) continue;
    route.points.push_back(point);
  }
  if (route.points.empty()) {
    error = plan->where() + ": the route has no <wp>";
    return false;
  }
  add_airport(root.child("departure"), true, route);
  add_airport(root.child("destination"), false, route);
  return true;
}

std::string write_fgfs(const Route& route) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PropertyList>\n";
  write_text_child(out, "  ", "version", "int", "2");
  const RoutePoint& first = route.points.front();
  const RoutePoint& last = route.points.back();
  if (first.kind == PointKind::airport) {
    out += "  <departure>\n";
    write_text_child(out, "    ", "airport", "string", exchange_ident(first));
    out += "  </departure>\n";
  }
  if (last.kind == PointKind::airport) {
    out += "  <destination>\n";
    write_text_child(out, "    ", "airport", "string", exchange_ident(last));
    out += "  </destination>\n";
  }
  out += "  <route>\n";
  for (std::size_t k = 0; k < route.points.size(); ++k) {
    const RoutePoint& p = route.points[k];
    out += "    <wp n=\"" + std::to_string(k) + "\">\n";
    if (!p.airway.empty()) {
      // An airway leg: the fix it goes to along the airway, and where that fix is.
      write_text_child(out, "      ", "type", "string", "via");
      write_text_child(out, "      ", "airway", "string", p.airway);
      write_text_child(out, "      ", "to", "string", exchange_ident(p));
    } else {
      write_text_child(out, "      ", "type", "string", p.kind == PointKind::user ? "basic" : "navaid");
      write_text_child(out, "      ", "ident", "string", exchange_ident(p));
    }
    write_text_child(out, "      ", "lon", "double", degrees_text(p.lon));
    write_text_child(out, "      ", "lat", "double", degrees_text(p.lat));
    out += "    </wp>\n";
  }
  out += "  </route>\n</PropertyList>\n";
  return out;
}
