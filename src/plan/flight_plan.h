// The flight plan: at most 20 waypoints in flying order, with the legs between them.
#pragma once
#include <cstdint>
#include <cstdio>

constexpr int PLAN_LIMIT = 20;

struct FlightPlanEntry {
  char ident[6];           // up to 5 characters, blank padded, NUL terminated
  double lat;              // degrees, north positive
  double lon;              // degrees, west positive
  std::int16_t mag_var;    // whole degrees, west positive
  char airway[6];          // airway this entry was inserted with; first byte NUL if none
  char airway_next[6];     // ident of the fix that follows along the airway
  double leg_dist;         // nm to the next entry
  double leg_course;       // initial true course to the next entry
  double leg_ground_speed; // kt
  double leg_heading;      // true, [0, 360)
  double leg_time;         // minutes
  double cum_dist;         // nm from the first entry to the end of this leg
  double cum_time;         // minutes from the first entry to the end of this leg
  std::int16_t mea;        // feet; 0 when none is known
  std::uint16_t map_placed;
  std::int16_t map_x;
  std::int16_t map_y;
  std::uint8_t gap;        // nonzero: the airway has a gap in the segment from here
  std::uint16_t wp_index;  // wp.db record index
};

struct FlightPlan {
  std::int16_t count;
  FlightPlanEntry entries[PLAN_LIMIT];
};

extern FlightPlan flight_plan;

// The stored form sits at offset 45 of CRV.MAP and in *.FPM files.
constexpr long PLAN_BLOCK_OFFSET = 45;

// Replaces the plan with the one stored at the file's position, rebuilding each entry.
void load_flight_plan(std::FILE* file);
// Writes the plan at the file's position and closes the file.
void save_flight_plan(std::FILE* file);
void reverse_plan();
