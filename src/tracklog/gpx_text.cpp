#include "tracklog/gpx_text.h"

#include <cstdio>

namespace {

std::size_t fitted(int length, std::size_t size) {
  return length > 0 && static_cast<std::size_t>(length) < size ? static_cast<std::size_t>(length) : 0;
}

}  // namespace

// Every text put into the file is digits, signs, points, letters and dashes of our own
// making (track_point.cpp), so none needs escaping.
std::size_t gpx_start_text(char* out, std::size_t size, const char* creator, const char* name,
                           const TrackPoint& first) {
  return fitted(std::snprintf(out, size,
                              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<gpx version=\"1.1\" creator=\"%s\"\n"
                              " xmlns=\"http://www.topografix.com/GPX/1/1\"\n"
                              " xmlns:crv=\"%s\"\n"
                              " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                              " xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
                              "http://www.topografix.com/GPX/1/1/gpx.xsd\">\n"
                              "<metadata><time>%s</time></metadata>\n"
                              "<trk>\n<name>%s</name>\n<trkseg>\n",
                              creator, TRACK_EXTENSIONS_NAMESPACE, first.time, name),
                size);
}

std::size_t gpx_point_text(char* out, std::size_t size, const TrackPoint& p) {
  // GPX 1.1's order within a point: ele, time, ..., extensions.
  char ele[48] = "";
  if (p.ele[0]) std::snprintf(ele, sizeof ele, "<ele>%s</ele>", p.ele);
  char speed[64] = "", track[64] = "";
  if (p.speed_kt[0]) std::snprintf(speed, sizeof speed, "<crv:ground_speed_kt>%s</crv:ground_speed_kt>", p.speed_kt);
  if (p.track_deg[0]) std::snprintf(track, sizeof track, "<crv:true_track_deg>%s</crv:true_track_deg>", p.track_deg);
  const bool extensions = speed[0] || track[0];
  return fitted(std::snprintf(out, size, "<trkpt lat=\"%s\" lon=\"%s\">%s<time>%s</time>%s%s%s%s</trkpt>\n", p.lat,
                              p.lon, ele, p.time, extensions ? "<extensions>" : "", speed, track,
                              extensions ? "</extensions>" : ""),
                size);
}
