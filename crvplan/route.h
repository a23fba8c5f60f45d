// A route as the exchange formats hold it: named points in flying order, each with its
// position and the airway of the leg that arrives at it. Positions are degrees with
// EAST-positive longitudes, as every one of the formats writes them (the card's west-
// positive longitudes are turned at the card's side, in card_plans.cpp).
#pragma once
#include <string>
#include <vector>

// What a point is, as the formats' type fields tell it.
enum class PointKind { airport, ndb, vor, fix, user };

struct RoutePoint {
  std::string ident;         // as the file names it; "" when it names none
  bool has_position = true;  // false: the file names the point alone (found by ident)
  double lat = 0;            // degrees, north positive
  double lon = 0;            // degrees, EAST positive
  PointKind kind = PointKind::user;
  std::string airway;        // airway of the leg arriving here; "" for a direct leg
  std::string where;         // where the file has it, for messages: "line 12"
};

struct Route {
  std::string name;  // the file's name for the route; "" when it has none
  std::vector<RoutePoint> points;
};
