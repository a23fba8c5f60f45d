// Expanding an airway into the flight plan: the points between two fixes are collected
// from AWY.DB, straight runs are thinned, and the remaining fixes are inserted in flying
// order with the MEA and gap mark of the segment that leaves each of them.
#include "db/airways.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "db/airway_file.h"
#include "db/fields.h"
#include "db/waypoint_lookup.h"
#include "nav/geodesy.h"
#include "plan/flight_plan.h"
#include "plan/ident_text.h"
#include "ui/screen.h"

namespace {

// Straight runs: a point whose courses in and out differ by at most this many degrees
// is dropped.
constexpr int STRAIGHT_DEG = 2;

// The points of the stretch, as many as the airway has in the file: real airways run to
// well over a hundred points, and only the plan's own limit may refuse them.
struct Stretch {
  std::vector<AirwayPoint> points;
  int size() const { return static_cast<int>(points.size()); }
  long from_pos = -1;
  long to_pos = -1;
};

// Reads the airway from its first point, keeping the points from the first of the two
// fixes met up to the second. Returns false on a read failure.
bool collect(std::FILE* file, long first, const char* airway, const char* from_fix,
             const char* to_fix, Stretch& s) {
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const long count = std::ftell(file) / static_cast<long>(AirwayPoint::SIZE);
  AirwayPoint point;
  for (long p = first; p < count; ++p) {
    if (!read_airway_point(file, p, point)) return false;
    if (std::memcmp(point.airway, airway, 5) != 0) break;
    if (std::memcmp(point.fix, from_fix, 5) == 0) s.from_pos = p;
    if (std::memcmp(point.fix, to_fix, 5) == 0) s.to_pos = p;
    if (s.from_pos >= 0 || s.to_pos >= 0) {
      try {
        s.points.push_back(point);
      } catch (const std::bad_alloc&) {
        fatal_error("AWY BUFFER: OUT OF MEMORY");
      }
    }
    if (s.from_pos >= 0 && s.to_pos >= 0) break;
  }
  return true;
}

double course_between(const AirwayPoint& a, const AirwayPoint& b) {
  double dist = 0.0;
  double course = 0.0;
  gc_dist_brg(from_db_units(a.lat), from_db_units(a.lon), from_db_units(b.lat), from_db_units(b.lon),
              dist, course, NO_DISTANCE_LIMIT_NM);
  return course;
}

// Drops the middle point of every straight run with one MEA and no gap: each point is
// judged against the last point kept before it and the next point of the file. The
// courses are compared without wrapping at 360, so 359 and 1 degrees count as 358 apart.
// The points move up in one pass, however long the airway.
void thin(Stretch& s) {
  const int n = s.size();
  if (n < 3) return;
  int kept = 1;
  for (int i = 1; i < n - 1; ++i) {
    const AirwayPoint& before = s.points[kept - 1];
    const AirwayPoint& here = s.points[i];
    const double c1 = course_between(before, here);
    const double c2 = course_between(here, s.points[i + 1]);
    const bool straight = here.keep != AIRWAY_KEEP && here.mea == before.mea && here.gap == 0 &&
                          std::fabs(std::trunc(c1 - c2)) <= STRAIGHT_DEG;
    if (!straight) s.points[kept++] = here;
  }
  s.points[kept++] = s.points[n - 1];
  s.points.resize(static_cast<std::size_t>(kept));
}

void show_not_on_airway(const char* fix, const char* airway) {
  char text[48];
  std::snprintf(text, sizeof text, "%5.5s IS NOT ON AIRWAY %5.5s", fix, airway);
  put_text(6, 6, text, 'N');
  press_enter();
}

void warn_gap(const char* airway, const FlightPlanEntry& from, const FlightPlanEntry& to) {
  clear_screen();
  put_text(4, 16, "WARNING", 'N');
  set_cursor(6, 1);
  print_format("AIRWAY %5.5s IS DISCONTINUOUS BETWEEN", airway);
  set_cursor(8, 12);
  print_format("%5.5s and %5.5s", from.ident, to.ident);
  press_enter();
}

// Inserts the stretch's intermediate fixes before entry a, in flying order.
void insert_stretch(const Stretch& s, const char* airway, int a, AirwayUse use) {
  FlightPlan& p = flight_plan;
  const bool reverse = s.to_pos < s.from_pos;  // the plan runs against file order
  const AirwayPoint& first_segment = s.points[reverse ? s.size() - 2 : 0];
  p.entries[a - 1].mea = first_segment.mea;
  p.entries[a - 1].gap = first_segment.gap;
  set_ident(p.entries[a - 1].airway, airway);
  set_ident(p.entries[a].airway, airway);

  for (int step = 1; step <= s.size() - 2; ++step) {
    const int i = reverse ? s.size() - 1 - step : step;
    const AirwayPoint& point = s.points[i];
    char fix[6];
    set_ident(fix, "");
    std::memcpy(fix, point.fix, 5);
    int rows = 0;
    Waypoint known;
    const bool quiet_unknown = use == AirwayUse::rebuild && !find_waypoint(fix, known, FIND_FIRST);
    if (quiet_unknown || !add_waypoint(fix, 0, rows, 0, a)) {
      // Not in the database (or no choice made): the airway file's position stands in.
      insert_unknown_fix(a, from_db_units(point.lat), from_db_units(point.lon));
    }
    const AirwayPoint& leaving = s.points[reverse ? i - 1 : i];
    p.entries[a].mea = leaving.mea;
    p.entries[a].gap = leaving.gap;
    set_ident(p.entries[a - 1].airway_next, p.entries[a].ident);
    set_ident(p.entries[a].airway, airway);
    if (p.entries[a - 1].gap) warn_gap(airway, p.entries[a - 1], p.entries[a]);
    ++a;
  }
  set_ident(p.entries[a - 1].airway_next, p.entries[a].ident);
}

}  // namespace

std::int16_t expand_airway(const char* airway_text, const char* from_text, const char* to_text,
                           int a, AirwayUse use) {
  // Local padded copies: the caller's texts may lie in plan entries that move.
  char airway[6];
  char from_fix[6];
  char to_fix[6];
  set_ident(airway, airway_text);
  set_ident(from_fix, from_text);
  set_ident(to_fix, to_text);
  const bool inserting = use != AirwayUse::segment_mea;
  if (inserting && (a < 1 || a >= flight_plan.count)) return 0;

  std::FILE* file = open_airway_file();
  if (!file) return 0;
  Stretch s;

  long first = 0;
  const AirwaySearch found = find_airway(file, airway, first);
  if (found != AirwaySearch::found) {
    if (found == AirwaySearch::not_found) {
      put_text(6, 17, airway, 'N');
      set_cursor(8, 9);
      print_format("AIRWAY %5.5s NOT FOUND", airway);
      press_enter();
    }
    std::fclose(file);
    return 0;
  }
  const bool read = collect(file, first, airway, from_fix, to_fix, s);
  std::fclose(file);
  if (!read) return 0;

  if (s.from_pos < 0 || s.to_pos < 0) {
    if (inserting) show_not_on_airway(s.from_pos < 0 ? from_fix : to_fix, airway);
    return 0;
  }
  thin(s);

  if (!inserting) return s.size() < 3 ? s.points[0].mea : 0;
  // Both ends are in the plan already: the stretch adds the points between them.
  if (flight_plan.count + (s.size() - 2) > PLAN_LIMIT) {
    put_text(6, 7, "MAX FLIGHT PLAN SIZE EXCEEDED", 'N');
    press_enter();
    return 0;
  }
  insert_stretch(s, airway, a, use);
  return 1;
}

long airway_fix_position(const char* airway_text, const char* fix_text) {
  char airway[6];
  char fix[6];
  set_ident(airway, airway_text);
  set_ident(fix, fix_text);
  std::FILE* file = open_airway_file_quietly();
  if (!file) return -1;
  long position = -1;
  long first = 0;
  // With the fix as both ends, the stretch stops at the first point that is the fix.
  Stretch s;
  if (find_airway(file, airway, first) == AirwaySearch::found && collect(file, first, airway, fix, fix, s))
    position = s.from_pos;
  std::fclose(file);
  return position;
}
