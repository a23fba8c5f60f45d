// GPX 1.1 (and 1.0, whose routes and waypoints are the same): the first <rte> that has
// <rtept> points, else the file's <wpt> points in order. GPX has no airways: every leg is
// direct. The point's <type> tells its kind where a writer gave one.
#include <cctype>

#include "crvplan/formats.h"

namespace {

constexpr const char* GPX_NAMESPACE = "http://www.topografix.com/GPX/1/1";

bool read_point(const XmlElement& element, RoutePoint& point, std::string& error) {
  const auto lat = element.attributes.find("lat");
  const auto lon = element.attributes.find("lon");
  if (lat == element.attributes.end() || lon == element.attributes.end()) {
    error = element.where() + ": no " + std::string(lat == element.attributes.end() ? "lat" : "lon") +
            " attribute (GPX gives every point both)";
    return false;
  }
  if (!parse_degrees(lat->second, 90, point.lat) || !parse_degrees(lon->second, 180, point.lon)) {
    error = element.where() + ": lat \"" + lat->second + "\" lon \"" + lon->second +
            "\" is no position (decimal degrees, latitude -90 to 90, longitude -180 to 180)";
    return false;
  }
  point.ident = element.child_text("name");
  point.kind = kind_of_waypoint_type(element.child_text("type"));
  point.where = element.where();
  return true;
}

}  // namespace

bool read_gpx(const XmlElement& root, Route& route, std::string& error) {
  if (!root.name_space.empty() && root.name_space.rfind("http://www.topografix.com/GPX/1/", 0) != 0) {
    error = root.where() + ": <gpx> of the namespace \"" + root.name_space + "\", not GPX's (" + GPX_NAMESPACE + ")";
    return false;
  }
  const std::string version = root.attributes.count("version") ? root.attributes.at("version") : "";
  if (version != "1.1" && version != "1.0") {
    error = root.where() + ": GPX version \"" + version + "\"; crvplan reads GPX 1.1 (and 1.0)";
    return false;
  }
  // The first route that has points, else the waypoints.
  std::vector<const XmlElement*> points;
  for (const XmlElement* rte : root.children_named("rte")) {
    points = rte->children_named("rtept");
    if (points.empty()) continue;
    route.name = rte->child_text("name");
    break;
  }
  if (points.empty()) points = root.children_named("wpt");
  if (points.empty()) {
    error = root.where() + ": no route points: the file has no <rte> with <rtept> points and no <wpt>";
    return false;
  }
  for (const XmlElement* element : points) {
    RoutePoint point;
    if (!read_point(*element, point, error)) return false;
    route.points.push_back(point);
  }
  return true;
}

std::string write_gpx(const Route& route) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<gpx version=\"1.1\" creator=\"crvplan (CORVANE)\" xmlns=\"" + std::string(GPX_NAMESPACE) + "\">\n";
  out += "  <rte>\n";
  if (!route.name.empty()) out += "    <name>" + xml_escaped(route.name) + "</name>\n";
  for (const RoutePoint& p : route.points) {
    out += "    <rtept lat=\"" + degrees_text(p.lat) + "\" lon=\"" + degrees_text(p.lon) + "\">";
    // wptType's order: name, then type.
    out += "<name>" + xml_escaped(exchange_ident(p)) + "</name>";
    out += "<type>" + std::string(waypoint_type_text(p.kind)) + "</type></rtept>\n";
  }
  out += "  </rte>\n</gpx>\n";
  return out;
}
