#include "crvplan/card_plans.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "crvplan/resolve.h"
#include "crvplan/text.h"
#include "db/airways.h"
#include "db/facility_types.h"
#include "db/sorted_search.h"
#include "db/waypoint_lookup.h"
#include "plan/flight_plan.h"
#include "plan/ident_text.h"
#include "plan/plan_files.h"
#include "platform/files.h"

namespace {

constexpr const char* LIMIT_MESSAGE = "MAX FLIGHT PLAN SIZE EXCEEDED";
constexpr const char* WITH_AIRWAYS = "the route with its airways' fixes has more points";

std::string ident_text(const char* field) { return trimmed(std::string(field, strnlen(field, 5))); }

std::string joined(const std::vector<std::string>& texts, const char* separator) {
  std::string all;
  for (const std::string& t : texts) all += (all.empty() ? "" : separator) + t;
  return all;
}

PointKind kind_of(const FlightPlanEntry& e) {
  if (e.ident[0] == '*' || std::memcmp(e.ident, UNKNOWN_FIX, 5) == 0) return PointKind::user;
  if (e.type >= FAC_INTERSECTION_FIRST) return PointKind::fix;
  if (is_ndb_type(e.type)) return PointKind::ndb;
  if (is_vor_type(e.type)) return PointKind::vor;
  if (e.type >= FAC_BALLOON && e.type <= FAC_ULTRALIGHT) return PointKind::airport;
  if (is_airport_type(e.type)) return PointKind::airport;
  return PointKind::user;
}

// The route of the plan in memory, in the exchange formats' terms.
Route route_of_plan(const std::string& name) {
  Route route;
  route.name = name;
  const FlightPlan& p = flight_plan;
  for (int j = 0; j < p.count; ++j) {
    const FlightPlanEntry& e = p.entries[j];
    RoutePoint point;
    point.ident = ident_text(e.ident);
    point.lat = e.lat;
    point.lon = -e.lon;
    point.kind = kind_of(e);
    if (j > 0) {
      const FlightPlanEntry& before = p.entries[j - 1];
      // An airway leg: the entry before carries the airway and names this one as next.
      if (!blank_ident(before.airway) && before.airway[0] != '\0' && airway_leg(p, j - 1))
        point.airway = ident_text(before.airway);
    }
    route.points.push_back(point);
  }
  return route;
}

// Adds the resolved point at the end of the plan, choosing among facilities of its ident
// the one it was resolved to.
bool add_resolved(CardSession& session, const ResolvedPoint& point) {
  session.prefer_near(std::make_pair(point.lat, point.lon));
  int rows = 0;
  const bool added = add_waypoint(point.ident.c_str(), 0, rows, 0, flight_plan.count) == 1;
  session.prefer_near(std::nullopt);
  return added;
}

std::string limit_error(const std::string& what) {
  return what + ": a plan holds at most " + std::to_string(PLAN_LIMIT) + " waypoints";
}

}  // namespace

std::vector<std::string> card_plan_names() {
  std::vector<std::string> names;
  pal::FindData find;
  for (bool more = pal::dos_findfirst(PLAN_FILE_PATTERN, find); more; more = pal::dos_findnext(find))
    names.push_back(find.name.substr(0, find.name.find('.')));
  if (pal::dos_exists(STORED_PLAN_NAME)) names.push_back(STORED_PLAN_NAME);
  return names;
}

bool read_card_plan(CardSession& session, const std::string& name, Route& route, std::string& error) {
  const bool stored = upper(name) == STORED_PLAN_NAME;
  const std::string plan = upper(name);
  if (!stored && !plan_name_ok(plan.c_str())) {
    error = "\"" + name + "\" is no plan name (1 to 8 letters, digits and \"-\"; or CRV.MAP)";
    return false;
  }
  const std::string file_name = stored ? plan : plan + ".FPM";
  std::FILE* file = pal::dos_fopen(file_name, "rb");
  if (!file) {
    error = "no plan " + plan + " on the card (crvplan list shows them)";
    return false;
  }
  if (stored) std::fseek(file, PLAN_BLOCK_OFFSET, SEEK_SET);
  session.take_messages();
  const PlanRead read = load_flight_plan(file, file_name.c_str(), MissingFix::reject);
  std::fclose(file);
  const std::vector<std::string> messages = session.take_messages();
  if (read != PlanRead::read) {
    error = file_name + ": " + joined(messages, "; ");
    return false;
  }
  if (flight_plan.count == 0) {
    error = file_name + " holds an empty plan";
    return false;
  }
  route = route_of_plan(plan);
  return true;
}

std::string plan_summary(const Route& route) {
  std::string line;
  for (const RoutePoint& p : route.points) {
    if (!line.empty()) line += p.airway.empty() ? " " : " -" + p.airway + "- ";
    line += p.ident;
  }
  return line;
}

bool import_route(CardSession& session, const Route& route, const std::string& name, bool replace,
                  ImportOutcome& outcome, std::string& error) {
  const std::vector<RoutePoint>& points = route.points;
  const int n = static_cast<int>(points.size());
  if (n > PLAN_LIMIT) {
    error = limit_error("the route has " + std::to_string(n) + " points");
    return false;
  }
  const std::string plan = upper(name);
  if (!plan_name_ok(plan.c_str())) {
    error = "\"" + name + "\" is no plan name: 1 to 8 letters, digits and \"-\" (--name NAME)";
    return false;
  }
  const std::string file_name = plan + ".FPM";
  if (!replace && pal::dos_exists(file_name)) {
    error = file_name + " is on the card already (--replace replaces it, --name gives another name)";
    return false;
  }

  std::vector<UserRecord> user_records;
  const bool user_file_existed = pal::dos_exists(USER_FILE_NAME);
  if (std::FILE* file = pal::dos_fopen(USER_FILE_NAME, "rb")) {
    user_records = read_user_records(file);
    std::fclose(file);
  }
  const std::vector<UserRecord> user_records_before = user_records;
  std::vector<ResolvedPoint> resolved;
  if (!resolve_points(points, user_records, resolved, error)) return false;

  std::vector<std::string> new_users;
  for (int k = 0; k < n; ++k) {
    const std::string shown = points[k].ident.empty() ? points[k].where : points[k].ident;
    switch (resolved[k].from) {
      case ResolvedPoint::From::database:
        outcome.notes.push_back(shown + ": " + resolved[k].ident + " of the database" +
                                (resolved[k].sharing > 1 ? " (" + std::to_string(resolved[k].sharing) +
                                                               " facilities share the ident: the program asks which "
                                                               "when the plan is loaded)"
                                                         : ""));
        break;
      case ResolvedPoint::From::user_file: outcome.notes.push_back(shown + ": user waypoint " + resolved[k].ident); break;
      case ResolvedPoint::From::new_user:
        outcome.notes.push_back(shown + ": new user waypoint " + resolved[k].ident + " in USER.DB");
        new_users.push_back(shown);
        break;
    }
  }
  const bool users_changed = !new_users.empty();
  if (users_changed && (static_cast<long>(user_records.size()) > SORTED_FILE_MAX_RECORDS || !save_user_records(user_records))) {
    error = "USER.DB cannot take the user waypoints for " + joined(new_users, ", ") +
            " (the card refused the write, or USER.DB is full); nothing is written";
    return false;
  }
  const auto undo = [&](const std::string& problem) {
    if (users_changed && user_file_existed) save_user_records(user_records_before);
    if (users_changed && !user_file_existed) pal::dos_remove(USER_FILE_NAME);
    error = problem + "; nothing is written";
    return false;
  };

  // Which legs are airway legs: both fixes on the airway in AWY.DB. `position` is the
  // arriving fix's place in the airway file, which tells the direction of a run.
  std::vector<std::string> airway(n);
  std::vector<std::string> leg_notes(n);  // what became of the airway legs, by the leg's end
  std::vector<long> position(n, -1), position_before(n, -1);
  for (int k = 1; k < n; ++k) {
    const std::string via = upper(points[k].airway);
    if (via.empty()) continue;
    // airway_fix_position pads the idents itself.
    const long from = airway_fix_position(via.c_str(), resolved[k - 1].ident.c_str());
    const long to = airway_fix_position(via.c_str(), resolved[k].ident.c_str());
    if (via.size() <= 5 && from >= 0 && to >= 0 && from != to) {
      airway[k] = via;
      position_before[k] = from;
      position[k] = to;
    } else {
      leg_notes[k] = resolved[k - 1].ident + " to " + resolved[k].ident + " via " + via + ": direct (AWY.DB has no " +
                     via + " between those fixes)";
    }
  }

  reset_plan_state();
  session.take_messages();
  if (!add_resolved(session, resolved[0])) return undo(resolved[0].ident + ": " + joined(session.take_messages(), "; "));
  for (int k = 0; k + 1 < n;) {
    if (airway[k + 1].empty()) {
      if (!add_resolved(session, resolved[k + 1]))
        return undo(flight_plan.count >= PLAN_LIMIT ? limit_error(WITH_AIRWAYS)
                                                    : resolved[k + 1].ident + ": " + joined(session.take_messages(), "; "));
      ++k;
      continue;
    }
    // One stretch: the legs of one airway that go on in one direction along it.
    const std::string& via = airway[k + 1];
    const bool ascending = position[k + 1] > position_before[k + 1];
    int e = k + 1;
    while (e + 1 < n && airway[e + 1] == via && (position[e + 1] > position_before[e + 1]) == ascending) ++e;
    if (!add_resolved(session, resolved[e])) return undo(limit_error(WITH_AIRWAYS));
    const int entries_before = flight_plan.count;
    if (expand_airway(via.c_str(), flight_plan.entries[flight_plan.count - 2].ident,
                      flight_plan.entries[flight_plan.count - 1].ident, flight_plan.count - 1, AirwayUse::insert)) {
      std::vector<std::string> between;
      for (int j = entries_before - 1; j < flight_plan.count - 1; ++j) between.push_back(ident_text(flight_plan.entries[j].ident));
      // What the insertion showed on the way: a gap in the airway, a fix wp.db lacks.
      const std::string said = joined(session.take_messages(), "; ");
      leg_notes[e] = resolved[k].ident + " to " + resolved[e].ident + " via " + via + ": airway stretch" +
                     (between.empty() ? "" : " through " + joined(between, " ")) + (said.empty() ? "" : " (" + said + ")");
    } else {
      const std::string said = joined(session.take_messages(), "; ");
      if (said.find(LIMIT_MESSAGE) != std::string::npos)
        return undo(limit_error("the airway " + via + " from " + resolved[k].ident + " to " + resolved[e].ident +
                                " makes the plan longer than that"));
      --flight_plan.count;  // the stretch's end, added again after the legs between
      for (int m = k + 1; m <= e; ++m)
        if (!add_resolved(session, resolved[m])) return undo(limit_error(WITH_AIRWAYS));
      leg_notes[e] = resolved[k].ident + " to " + resolved[e].ident + " via " + via + ": direct (" + said + ")";
    }
    k = e;
  }
  session.take_messages();
  if (!write_plan_file(file_name.c_str())) return undo("the card refused to write " + file_name);
  for (const std::string& note : leg_notes)
    if (!note.empty()) outcome.notes.push_back(note);
  outcome.notes.insert(outcome.notes.begin(),
                       file_name + ": " + std::to_string(flight_plan.count) + " waypoints, " + plan_summary(route_of_plan(plan)));
  return true;
}
