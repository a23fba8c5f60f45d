// Resolving the points of an imported route against the card's database: a point is a
// waypoint of wp.db when one of its ident lies within 1 nm of it (the nearest of several),
// a user waypoint of USER.DB when the user waypoint of the name made from its own lies
// within 1 nm, and otherwise becomes a new user waypoint with a name of its own.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "crvplan/route.h"
#include "db/user_file.h"

constexpr double MATCH_RADIUS_NM = 1.0;

// Great-circle distance between two positions (degrees, the same sign convention for both).
double distance_nm(double lat1, double lon1, double lat2, double lon2);

struct ResolvedPoint {
  enum class From { database, user_file, new_user } from;
  std::string ident;  // the plan's ident: a wp.db ident, or "*" and up to 4 characters
  double lat = 0;     // degrees, north positive
  double lon = 0;     // degrees, WEST positive, as the card has it
  int sharing = 1;    // wp.db records of the ident (the plan stores the ident alone)
};

// Resolves every point in order; new user waypoints are inserted into `user_records`
// (USER.DB's records, in the file's order). False with `error` naming the point when a
// point cannot be resolved (one without a position that the database lacks).
bool resolve_points(const std::vector<RoutePoint>& points, std::vector<UserRecord>& user_records,
                    std::vector<ResolvedPoint>& resolved, std::string& error);

// The user waypoint name made from `name`: "*" and its first 4 letters or digits, upper
// case, with digits at its end where that name is taken (`taken` says so); nullopt when
// every such name is taken.
std::optional<std::string> user_name_from(const std::string& name, bool (*taken)(const std::string&, const void*),
                                          const void* context);
