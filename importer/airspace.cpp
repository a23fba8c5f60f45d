#include "airspace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <queue>

#include "db/fields.h"
#include "db/map_cells.h"
#include "geo_math.h"
#include "mapping.h"

namespace crvdb {
namespace {

constexpr double MAX_OFFSET_NM = 655.35;   // the largest distance an element field holds

struct Box {
  double min_lat = 1e9, max_lat = -1e9, min_lon = 1e9, max_lon = -1e9;  // east positive
  void add(const LatLon& p) {
    min_lat = std::min(min_lat, p.lat);
    max_lat = std::max(max_lat, p.lat);
    min_lon = std::min(min_lon, p.lon);
    max_lon = std::max(max_lon, p.lon);
  }
  double area() const { return (max_lat - min_lat) * (max_lon - min_lon); }
};

double norm360(double deg) {
  deg = std::fmod(deg, 360.0);
  return deg < 0.0 ? deg + 360.0 : deg;
}

LatLon piece_start(const OutlinePiece& p) {
  return p.kind == OutlinePiece::POINT ? p.point : arc_point(p, 0.0);
}
LatLon piece_end(const OutlinePiece& p) {
  return p.kind == OutlinePiece::POINT ? p.point : arc_point(p, arc_sweep_deg(p));
}

Box outline_box(const OpenAirSpace& space) {
  Box box;
  for (const auto& p : space.pieces) {
    if (p.kind == OutlinePiece::POINT) {
      box.add(p.point);
      continue;
    }
    const double sweep = p.kind == OutlinePiece::CIRCLE ? 360.0 : arc_sweep_deg(p);
    OutlinePiece arc = p;
    if (p.kind == OutlinePiece::CIRCLE) {
      arc.start_deg = 0.0;
      arc.clockwise = true;
    }
    const int steps = std::max(2, static_cast<int>(std::ceil(sweep / 5.0)));
    for (int i = 0; i <= steps; ++i) box.add(arc_point(arc, sweep * i / steps));
  }
  for (const auto& l : space.label_points) box.add(l);
  return box;
}

// Positions in the plane of the airspace's origin: x east, y north, nautical miles, by the
// distance and bearing from the origin, the way the map places every element point.
struct PlanePoint {
  double x = 0.0, y = 0.0;
};

class ElementWriter {
 public:
  ElementWriter(const LatLon& origin, bool detail) : origin_(origin), detail_(detail) {}

  bool ok() const { return ok_; }
  std::vector<SuaElement>& elements() { return elements_; }

  void line(const LatLon& a, const LatLon& b) {
    const PlanePoint p = plane(a);
    const PlanePoint q = plane(b);
    const double length = std::hypot(q.x - p.x, q.y - p.y);
    if (length < SAME_POINT_NM) return;
    // Lines longer than a field can hold are drawn in equal parts.
    const int parts = static_cast<int>(std::ceil(length / (MAX_OFFSET_NM - 0.01)));
    for (int i = 0; i < parts; ++i) {
      const PlanePoint s{p.x + (q.x - p.x) * i / parts, p.y + (q.y - p.y) * i / parts};
      const PlanePoint e{p.x + (q.x - p.x) * (i + 1) / parts, p.y + (q.y - p.y) * (i + 1) / parts};
      SuaElement el;
      el.kind = kind(SUA_LINE);
      place(el, s);
      const double dx = e.x - s.x;
      const double dy = e.y - s.y;
      el.dist2 = distance_field(std::hypot(dx, dy));
      el.brg2 = static_cast<std::int16_t>(bearing_tenths(std::atan2(dx, dy) * 180.0 / std::numbers::pi));
      elements_.push_back(el);
    }
  }

  void arc(const OutlinePiece& p) {
    SuaElement el;
    el.kind = kind(p.kind == OutlinePiece::CIRCLE ? SUA_CIRCLE : SUA_ARC);
    place(el, plane(p.centre));
    el.radius = distance_field(p.radius_nm);
    if (p.kind == OutlinePiece::ARC) {
      // The map draws every arc clockwise from its start to its end bearing.
      const double from = p.clockwise ? p.start_deg : p.end_deg;
      const double to = p.clockwise ? p.end_deg : p.start_deg;
      el.arc_start = static_cast<float>(norm360(from));
      el.arc_end = static_cast<float>(norm360(to));
    }
    elements_.push_back(el);
  }

  void label(const LatLon& at, const std::string& text) {
    SuaElement el;
    el.kind = sua_detail_kind(SUA_LABEL);  // labels are detail at every scale
    place(el, plane(at));
    set_padded(el.label_text, text);
    elements_.push_back(el);
  }

 private:
  std::uint8_t kind(std::uint8_t k) const { return detail_ ? sua_detail_kind(k) : k; }

  PlanePoint plane(const LatLon& p) const {
    const DistBrg db = sphere_dist_brg(origin_, p);
    const double b = db.brg_deg * std::numbers::pi / 180.0;
    return {db.dist_nm * std::sin(b), db.dist_nm * std::cos(b)};
  }

  void place(SuaElement& el, const PlanePoint& p) {
    el.dist = distance_field(std::hypot(p.x, p.y));
    el.brg = static_cast<std::int16_t>(bearing_tenths(std::atan2(p.x, p.y) * 180.0 / std::numbers::pi));
  }

  std::uint16_t distance_field(double nm) {
    const long hundredths = std::lround(nm * 100.0);
    if (hundredths > 65535) {
      ok_ = false;
      return 65535;
    }
    return static_cast<std::uint16_t>(hundredths);
  }

  LatLon origin_;
  bool detail_;
  bool ok_ = true;
  std::vector<SuaElement> elements_;
};

// The outline as elements: circles on their own, and the chain of points and arcs joined
// by lines, closed back to its start.
std::vector<SuaElement> outline_elements(const std::vector<OutlinePiece>& pieces, const LatLon& origin,
                                         bool detail, bool& ok) {
  ElementWriter w(origin, detail);
  std::vector<const OutlinePiece*> chain;
  for (const auto& p : pieces) {
    if (p.kind == OutlinePiece::CIRCLE)
      w.arc(p);
    else
      chain.push_back(&p);
  }
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const OutlinePiece& p = *chain[i];
    if (p.kind == OutlinePiece::ARC) w.arc(p);
    const OutlinePiece& next = *chain[(i + 1) % chain.size()];
    if (chain.size() > 1 || p.kind == OutlinePiece::ARC) w.line(piece_end(p), piece_start(next));
  }
  ok = w.ok();
  return std::move(w.elements());
}

// Drops the polygon vertices that change the outline least (smallest triangle with their
// neighbours, the first in outline order among equal ones), arcs and circles kept, until
// `remove` are gone or three pieces are left. A heap of the vertices' triangles, renewed
// for the two neighbours of each vertex dropped, makes it n log n.
void simplify_outline(std::vector<OutlinePiece>& pieces, std::size_t remove) {
  std::vector<std::size_t> chain;  // the pieces of the outline chain, in order
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].kind != OutlinePiece::CIRCLE) chain.push_back(i);
  const std::size_t n = chain.size();
  if (n <= 3 || remove == 0) return;
  std::vector<std::size_t> prev(n);
  std::vector<std::size_t> next(n);
  for (std::size_t k = 0; k < n; ++k) {
    prev[k] = (k + n - 1) % n;
    next[k] = (k + 1) % n;
  }
  std::vector<bool> dropped(n, false);
  std::vector<unsigned> version(n, 0);
  struct Entry {
    double area;
    std::size_t k;
    unsigned version;
    // The heap's top is the smallest area, then the first in outline order.
    bool operator<(const Entry& o) const { return area != o.area ? area > o.area : k > o.k; }
  };
  std::priority_queue<Entry> heap;
  auto push = [&](std::size_t k) {
    const OutlinePiece& p = pieces[chain[k]];
    if (p.kind != OutlinePiece::POINT) return;
    const LatLon a = piece_end(pieces[chain[prev[k]]]);
    const LatLon c = piece_start(pieces[chain[next[k]]]);
    const double coslat = std::cos(p.point.lat * std::numbers::pi / 180.0);
    const double area = std::fabs((a.lon - p.point.lon) * coslat * (c.lat - p.point.lat) -
                                  (c.lon - p.point.lon) * coslat * (a.lat - p.point.lat));
    heap.push({area, k, ++version[k]});
  };
  for (std::size_t k = 0; k < n; ++k) push(k);
  std::size_t left = n;
  while (remove > 0 && left > 3 && !heap.empty()) {
    const Entry top = heap.top();
    heap.pop();
    if (dropped[top.k] || top.version != version[top.k]) continue;  // outdated
    dropped[top.k] = true;
    --left;
    --remove;
    next[prev[top.k]] = next[top.k];
    prev[next[top.k]] = prev[top.k];
    push(prev[top.k]);
    push(next[top.k]);
  }
  std::vector<bool> drop_piece(pieces.size(), false);
  for (std::size_t k = 0; k < n; ++k) drop_piece[chain[k]] = dropped[k];
  std::size_t out = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (!drop_piece[i]) pieces[out++] = pieces[i];
  pieces.resize(out);
}

struct Candidate {
  const OpenAirSpace* space;
  std::string cls;
  Box box;
  bool detail = false;
};

std::int16_t hundredths_floor(double deg) { return static_cast<std::int16_t>(std::floor(deg * 100.0)); }
std::int16_t hundredths_ceil(double deg) { return static_cast<std::int16_t>(std::ceil(deg * 100.0)); }

}  // namespace

double arc_sweep_deg(const OutlinePiece& arc) {
  const double cw = norm360(arc.end_deg - arc.start_deg);
  double sweep = arc.clockwise ? cw : norm360(arc.start_deg - arc.end_deg);
  if (sweep == 0.0) sweep = 360.0;
  return sweep;
}

LatLon arc_point(const OutlinePiece& arc, double along_deg) {
  const double brg = arc.clockwise ? arc.start_deg + along_deg : arc.start_deg - along_deg;
  return sphere_destination(arc.centre, norm360(brg), arc.radius_nm);
}

bool overlaps_region(const OpenAirSpace& space, const std::optional<Region>& region) {
  if (!region) return true;
  const Box box = outline_box(space);
  return region->overlaps(box.min_lat, box.max_lat, box.min_lon, box.max_lon);
}

void build_airspace(const std::vector<OpenAirSpace>& spaces, const std::optional<Region>& region,
                    AirspaceBuild& build, Diagnostics& diagnostics) {
  std::vector<Candidate> candidates;
  for (const auto& space : spaces) {
    Candidate c{&space, airspace_class(space), outline_box(space)};
    if (region && !region->overlaps(c.box.min_lat, c.box.max_lat, c.box.min_lon, c.box.max_lon))
      continue;
    if (c.box.max_lon - c.box.min_lon > 180.0) {
      diagnostics.malformed(space.path, space.line, "airspace spans the 180 degree meridian");
      continue;
    }
    candidates.push_back(std::move(c));
  }

  // The blocks of one terminal area share a name: all but the widest are detail.
  std::map<std::string, Candidate*> widest;
  for (auto& c : candidates) {
    if (!is_terminal_area_class(c.cls) || c.space->name.empty()) continue;
    Candidate*& w = widest[c.cls + "|" + c.space->name];
    if (!w || c.box.area() > w->box.area()) w = &c;
  }
  for (auto& c : candidates)
    if (is_terminal_area_class(c.cls) && !c.space->name.empty())
      c.detail = widest[c.cls + "|" + c.space->name] != &c;

  struct Built {
    SuaHeader header;
    std::vector<SuaElement> elements;
    CellSpan cells;
  };
  std::vector<Built> built;
  int serial = 0;
  for (const auto& c : candidates) {
    const OpenAirSpace& space = *c.space;
    const LatLon origin{(c.box.min_lat + c.box.max_lat) / 2.0, (c.box.min_lon + c.box.max_lon) / 2.0};
    std::vector<OutlinePiece> pieces = space.pieces;
    std::vector<LatLon> labels = space.label_points;
    if (labels.empty()) {
      // Without a label position: the centre of a lone circle, else the origin.
      labels.push_back(pieces.size() == 1 && pieces[0].kind == OutlinePiece::CIRCLE ? pieces[0].centre
                                                                                     : origin);
    }
    bool ok = true;
    std::vector<SuaElement> elements = outline_elements(pieces, origin, c.detail, ok);
    if (elements.size() + labels.size() > SUA_MAX_ELEMENTS) {
      const std::size_t before = elements.size() + labels.size();
      // Each vertex dropped saves about one line; simplify, then check again.
      while (ok && elements.size() + labels.size() > SUA_MAX_ELEMENTS) {
        const std::size_t over = elements.size() + labels.size() - SUA_MAX_ELEMENTS;
        const std::size_t count = pieces.size();
        simplify_outline(pieces, over);
        if (pieces.size() == count) break;
        elements = outline_elements(pieces, origin, c.detail, ok);
      }
      if (elements.size() + labels.size() > SUA_MAX_ELEMENTS) {
        diagnostics.malformed(space.path, space.line,
                              "airspace needs " + std::to_string(before) + " elements, more than " +
                                  std::to_string(SUA_MAX_ELEMENTS) + " even when simplified");
        continue;
      }
      diagnostics.note(space.path + ":" + std::to_string(space.line) + ": airspace outline simplified from " +
                       std::to_string(before) + " to " + std::to_string(elements.size() + labels.size()) +
                       " elements (the map's limit per airspace is " + std::to_string(SUA_MAX_ELEMENTS) + ")");
    }
    ElementWriter label_writer(origin, false);
    const std::string text = airspace_label(space, c.cls);
    for (const auto& l : labels) label_writer.label(l, text);
    if (!ok || !label_writer.ok()) {
      diagnostics.malformed(space.path, space.line, "airspace reaches further than 655 nm from its centre");
      continue;
    }
    for (const auto& e : label_writer.elements()) elements.push_back(e);

    if (serial == 9999) {
      diagnostics.error("more than 9999 airspaces: narrow --region or give fewer --airspace files");
      build = {};
      return;
    }
    ++serial;
    Built b;
    char ident[16];
    std::snprintf(ident, sizeof ident, "%c%04d", airspace_ident_letter(c.cls), serial);
    set_padded(b.header.ident, ident);
    b.header.origin_lat = static_cast<float>(origin.lat);
    b.header.origin_lon = static_cast<float>(-origin.lon);
    b.header.min_lat = hundredths_floor(c.box.min_lat);
    b.header.max_lat = hundredths_ceil(c.box.max_lat);
    b.header.min_lon = hundredths_floor(-c.box.max_lon);  // west positive: east edge is smallest
    b.header.max_lon = hundredths_ceil(-c.box.min_lon);
    b.header.element_count = static_cast<std::uint16_t>(elements.size());
    // The cells of the header's own box (rounded outward), so the map loads the airspace
    // wherever the program's overlap test would draw it.
    b.cells.min_lat_cell = lat_cell_of(b.header.min_lat * 360);
    b.cells.max_lat_cell = lat_cell_of(b.header.max_lat * 360);
    b.cells.min_lon_cell = lon_cell_of(b.header.min_lon * 360);
    b.cells.max_lon_cell = lon_cell_of(b.header.max_lon * 360);
    b.elements = std::move(elements);
    built.push_back(std::move(b));
  }

  std::sort(built.begin(), built.end(), [](const Built& a, const Built& b) {
    return std::lexicographical_compare(a.header.ident, a.header.ident + 5, b.header.ident,
                                        b.header.ident + 5, [](char x, char y) {
                                          return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                                        });
  });
  for (auto& b : built) {
    b.header.first_element = static_cast<std::uint16_t>(build.elements.size() + 1);
    if (b.header.element_count == 0) b.header.first_element = 0;
    if (build.elements.size() + b.elements.size() > 65535) {
      diagnostics.error("ele.db would hold more than 65535 elements: narrow --region or give fewer --airspace files");
      build = {};
      return;
    }
    build.elements.insert(build.elements.end(), b.elements.begin(), b.elements.end());
    build.headers.push_back(b.header);
    build.cells.push_back(b.cells);
  }
}

}  // namespace crvdb
