#include "plan/plan_world.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "app/data_files.h"
#include "db/facility_types.h"
#include "db/fields.h"
#include "nav/geodesy.h"
#include "plan/flight_plan.h"
#include "support/program_run.h"
#include "platform/keyboard.h"

void RecordingHost::pump(bool wants_key) {
  if (wants_key && !pal::bios_key_waiting()) screens.push_back(screen_text());
  TestHost::pump(wants_key);
}

bool RecordingHost::showed(const std::string& text) const {
  return std::any_of(screens.begin(), screens.end(),
                     [&](const std::string& s) { return s.find(text) != std::string::npos; });
}

std::string RecordingHost::first_with(const std::string& text) const {
  for (const std::string& s : screens)
    if (s.find(text) != std::string::npos) return s;
  return "";
}

namespace {

struct Leg {
  const char* ident;
  double course_to_next;  // degrees true; unused on the last point
  std::int16_t mea;
  std::uint8_t gap;
  char keep;
};

struct Route {
  const char* airway;
  double lat;
  double lon;
  double step_nm;
  std::vector<Leg> legs;
};

std::vector<Route> routes() {
  std::vector<Route> r = {
      {"A1", 0, 0, 60, {{"ALFA", 90, 2000, 0, ' '}, {"BRAVO", 100, 2000, 0, ' '}, {"CHRLY", 0, 2000, 0, ' '}}},
      {"T2", 2, 0, 60, {{"T2A", 90, 3000, 0, ' '}, {"T2B", 87.5, 3000, 0, ' '}, {"T2C", 0, 3000, 0, ' '}}},
      {"T3", 4, 0, 60, {{"T3A", 90, 3000, 0, ' '}, {"T3B", 86.5, 3000, 0, ' '}, {"T3C", 0, 3000, 0, ' '}}},
      {"TM", 6, 0, 60, {{"TMA", 90, 3000, 0, ' '}, {"TMB", 90, 5000, 0, ' '}, {"TMC", 0, 5000, 0, ' '}}},
      {"TN", 8, 0, 60, {{"TNA", 90, 3000, 0, ' '}, {"TNB", 90, 3000, 0, 'N'}, {"TNC", 0, 3000, 0, ' '}}},
      {"TW", -6, 0, 60, {{"TWA", 359, 3000, 0, ' '}, {"TWB", 1, 3000, 0, ' '}, {"TWC", 0, 3000, 0, ' '}}},
      {"V1", -10, 10, 60,
       {{"VA", 90, 3000, 0, ' '}, {"VB", 100, 3500, 0, ' '}, {"VC", 85, 4000, 0, ' '},
        {"VD", 95, 4500, 1, ' '}, {"VQ", 80, 5000, 0, ' '}, {"VE", 0, 0, 0, ' '}}},
      {"Z9", 12, 20, 60, {{"ZA", 90, 6000, 0, ' '}, {"ZB", 120, 6000, 0, ' '}, {"ZC", 0, 0, 0, ' '}}},
  };
  Route long_route{"LONG", 14, 30, 6, {}};
  static char names[150][6];
  for (int k = 0; k < 150; ++k) {
    std::snprintf(names[k], sizeof names[k], "L%04d", k + 1);
    long_route.legs.push_back({names[k], 90, 2000, 0, ' '});
  }
  r.push_back(long_route);
  return r;
}

struct Placed {
  std::string airway;
  Leg leg;
  double lat;
  double lon;
};

std::vector<Placed> placed_points() {
  std::vector<Placed> all;
  for (const Route& route : routes()) {
    double lat = route.lat;
    double lon = route.lon;
    for (const Leg& leg : route.legs) {
      all.push_back({route.airway, leg, lat, lon});
      dead_reckon('D', lat, lon, route.step_nm, leg.course_to_next);
    }
  }
  // V2 crosses V1 at VC: from 60 nm north of VC, through VC, on at 190.
  const auto vc = std::find_if(all.begin(), all.end(), [](const Placed& p) { return std::string(p.leg.ident) == "VC"; });
  double lat = vc->lat;
  double lon = vc->lon;
  dead_reckon('D', lat, lon, 60, 0);
  all.push_back({"V2", {"WA", 180, 7000, 0, ' '}, lat, lon});
  all.push_back({"V2", {"VC", 190, 7500, 0, ' '}, vc->lat, vc->lon});
  lat = vc->lat;
  lon = vc->lon;
  dead_reckon('D', lat, lon, 60, 190);
  all.push_back({"V2", {"WB", 0, 0, 0, ' '}, lat, lon});
  std::stable_sort(all.begin(), all.end(), [](const Placed& a, const Placed& b) {
    char pa[6];
    char pb[6];
    std::snprintf(pa, sizeof pa, "%-5.5s", a.airway.c_str());
    std::snprintf(pb, sizeof pb, "%-5.5s", b.airway.c_str());
    return std::memcmp(pa, pb, 5) < 0;
  });
  return all;
}

}  // namespace

const std::vector<WorldFix>& world_fixes() {
  static const std::vector<WorldFix> fixes = [] {
    std::vector<WorldFix> list = {{"HOME", 20, 40}, {"FAR", 21, 41}};
    for (const Placed& p : placed_points()) {
      const std::string ident = p.leg.ident;
      if (ident == "VQ" || p.airway == "LONG") continue;  // not in wp.db
      if (std::none_of(list.begin(), list.end(), [&](const WorldFix& f) { return f.ident == ident; }))
        list.push_back({ident, p.lat, p.lon});
    }
    return list;
  }();
  return fixes;
}

std::vector<AirwayPoint> world_airways() {
  std::vector<AirwayPoint> points;
  for (const Placed& p : placed_points()) {
    AirwayPoint a;
    set_padded(a.airway, p.airway);
    set_padded(a.fix, p.leg.ident);
    a.keep = p.leg.keep;
    a.gap = p.leg.gap;
    a.mea = p.leg.mea;
    a.lat = to_db_units(p.lat);
    a.lon = to_db_units(p.lon);
    points.push_back(a);
  }
  return points;
}

WorldFix world_fix(const std::string& ident) {
  for (const WorldFix& f : world_fixes())
    if (f.ident == ident) return f;
  for (const Placed& p : placed_points())
    if (ident == p.leg.ident) return {ident, p.lat, p.lon};
  throw std::invalid_argument("no fix " + ident);
}

std::string wp_db_bytes(const std::vector<WorldFix>& fixes) {
  std::vector<Waypoint> records;
  for (const WorldFix& f : fixes) {
    Waypoint w;
    set_padded(w.ident, f.ident);
    w.lat = to_db_units(f.lat);
    w.lon = to_db_units(f.lon);
    w.type = f.ident == "HOME" || f.ident == "VE" ? FAC_AIRPORT_18 : f.ident == "VA" ? FAC_VOR : FAC_INTERSECTION_FIRST;
    w.mag_var = f.ident == "HOME" ? -12 : 7;
    records.push_back(w);
  }
  std::sort(records.begin(), records.end(),
            [](const Waypoint& a, const Waypoint& b) { return std::memcmp(a.ident, b.ident, 5) < 0; });
  std::string bytes;
  for (const Waypoint& w : records) {
    std::uint8_t b[Waypoint::SIZE];
    encode_record(w, b);
    bytes.append(reinterpret_cast<const char*>(b), sizeof b);
  }
  return bytes;
}

std::string awy_db_bytes(const std::vector<AirwayPoint>& points) {
  std::string bytes;
  for (const AirwayPoint& p : points) {
    std::uint8_t b[AirwayPoint::SIZE];
    encode_record(p, b);
    bytes.append(reinterpret_cast<const char*>(b), sizeof b);
  }
  return bytes;
}

std::string settings_bytes(const std::string& block) {
  std::string bytes = first_run_settings();
  bytes.replace(45, std::min<std::size_t>(block.size(), 200), block.substr(0, 200));
  return bytes;
}

std::string slot(const std::string& ident, const std::string& airway) {
  char text[11];
  std::snprintf(text, sizeof text, "%-5.5s%-5.5s", ident.c_str(), airway.c_str());
  return text;
}

WorldCard::WorldCard() : previous_(std::filesystem::current_path()) {
  write("wp.db", wp_db_bytes(world_fixes()));
  write("awy.db", awy_db_bytes(world_airways()));
  write("CRV.MAP", settings_bytes());
  std::filesystem::current_path(dir_.path());
  db_files.wp = std::fopen("wp.db", "rb");
  flight_plan.count = 0;
}

WorldCard::~WorldCard() {
  if (db_files.wp) std::fclose(db_files.wp);
  db_files.wp = nullptr;
  std::filesystem::current_path(previous_);
}

void WorldCard::write(const std::string& name, const std::string& bytes) {
  write_file(dir_ / name, bytes);
}

std::vector<std::string> plan_idents() {
  std::vector<std::string> idents;
  for (int k = 0; k < flight_plan.count; ++k) {
    std::string ident = flight_plan.entries[k].ident;
    ident.erase(ident.find_last_not_of(' ') + 1);
    idents.push_back(ident);
  }
  return idents;
}

void make_plan(const std::vector<std::string>& idents) {
  flight_plan.count = 0;
  for (const std::string& ident : idents) {
    int rows = 0;
    if (!add_waypoint(ident.c_str(), 0, rows, 0, flight_plan.count))
      throw std::runtime_error("cannot add " + ident);
  }
}
