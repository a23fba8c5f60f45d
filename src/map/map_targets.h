// The navigation targets as the map passes see them: the waypoints that other parts of
// the system keep a distance, bearing or screen point of (plan entries, the reference
// waypoint, the VNAV target, the information waypoint, the CDI leg's ends).
#pragma once
#include <cstdint>

enum class TargetKind : std::uint8_t { plan_entry, ref_waypoint, vnav, info, cdi_from, cdi_to };

struct MapTarget {
  TargetKind kind;
  int plan_index;     // for plan entries
  char ident[6];      // 5 characters, blank padded
  double lat, lon;
  std::uint8_t type;  // facility type code
};

// Where a target lies from the aircraft and on the screen this frame.
struct TargetPlacement {
  double dist_nm;
  double brg_deg;
  int row, col;
};

constexpr int MAP_TARGETS_MAX = 25;  // 20 plan entries and five others

// The targets shown now, in the order of the first pass (plan entries last) or of the
// second (plan entries first). Returns the count.
int map_targets(bool plan_entries_first, MapTarget (&targets)[MAP_TARGETS_MAX]);
// Writes the placement where the target's owner keeps it and marks it placed.
void record_target(const MapTarget& target, const TargetPlacement& placement);
bool target_placed(const MapTarget& target);
// With the Flight Plan layer off the passes leave the plan out: its entries' distances
// from the aircraft (at lat, lon), which the automatic scale reads, are kept current here.
void keep_plan_distances(double lat, double lon);
// Clears every placed mark and freshness flag of the frame.
void clear_target_marks();
// The exact placement of a point from the aircraft.
TargetPlacement place_point(int row0, int col0, double lat, double lon, double track, double wp_lat,
                            double wp_lon);
