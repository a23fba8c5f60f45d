// The airports of wp.db in a spatial index, for the nearest ones to a position: every
// airport of the file, whatever the map draws, with the length of its longest rwy.db
// runway. The index is a k-d tree over the airports' points on the unit sphere, whose
// straight-line (chord) distance orders them as the great-circle distance does, at any
// latitude and across the 180 degree meridian.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

#include "db/records.h"

// The kinds of field a list may hold; land airports are always asked for.
enum AirportKind : std::uint8_t {
  AIRPORT_KIND_NONE = 0,
  AIRPORT_KIND_LAND = 1,   // airports (military and towered ones too), glider and ultralight fields
  AIRPORT_KIND_HELI = 2,   // heliports
  AIRPORT_KIND_WATER = 4,  // seaplane bases
};
// The kind of a wp.db facility type; AIRPORT_KIND_NONE for navaids, intersections,
// closed airports and balloon ports, which are never listed.
AirportKind airport_kind(std::uint8_t type);

struct AirportQuery {
  double lat = 0, lon = 0;  // degrees, north and WEST positive
  std::uint8_t kinds = AIRPORT_KIND_LAND;
  // Land airports only with a runway at least this long (0: all, also those rwy.db has
  // no runway for); heliports and seaplane bases asked for are listed whatever it says.
  int min_runway_ft = 0;
};

struct NearbyAirport {
  std::uint16_t rec;           // 0-based wp.db index
  Waypoint waypoint;           // the wp.db record
  std::int16_t longest_runway_ft;  // 0 when rwy.db has no length for it
  AirportKind kind;
  double dist_nm;  // great-circle distance from the query's position
};

class AirportIndex {
 public:
  // Reads every record of wp.db and the runways of rwy.db (nullptr: no runway lengths).
  void build(std::FILE* wp, std::FILE* rwy);
  // Up to `most` airports nearest to the query's position, nearest first; airports at
  // the same distance (to a hundred-thousandth of a mile) in wp.db order.
  std::vector<NearbyAirport> nearest(const AirportQuery& query, int most) const;
  std::size_t size() const { return nodes_.size(); }

  struct Node {
    double point[3];  // on the unit sphere
    std::uint32_t airport;  // in airports_
    std::uint8_t axis;      // of the split this node makes in its range
  };
  struct Airport {
    std::uint16_t rec;
    std::int16_t longest_runway_ft;
    AirportKind kind;
    Waypoint waypoint;
  };

 private:
  // A k-d tree laid out in place: the middle node of each range splits it on its axis.
  std::vector<Node> nodes_;
  std::vector<Airport> airports_;
};

// The index of the wp.db and rwy.db the program has open, built at its first use and
// again when wp.db is another file or has another length.
const AirportIndex& database_airports();
