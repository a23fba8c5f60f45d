// The aircraft state that the navigation update keeps for the rest of the system.
#pragma once
#include <cstdint>

constexpr int HISTORY_SLOTS = 5;

struct HistoryEntry {
  double lat;  // 0.0 marks an empty slot
  double lon;
  std::int32_t time;
};

struct NavState {
  double lat;             // degrees, north positive
  double lon;             // degrees, west positive
  double ground_speed;    // kt
  double track;           // degrees true, [0, 360)
  // The map's up direction and the compass's, degrees true: the track, except that below
  // TRACK_HOLD_SPEED_KT (nav/nav_update.h) the last track flown at least that fast is
  // kept. Not known until the first fix or demonstration step gives it.
  double map_track;
  bool map_track_known;
  std::int16_t mag_var;   // whole degrees, west positive
  std::int32_t fix_time;  // seconds; -1 starts the demonstration model afresh
  double avg_ground_speed;
  HistoryEntry history[HISTORY_SLOTS];
  std::int16_t history_next;
  std::int32_t history_last_time;
  char nearest_airport[6];
  double demo_lat, demo_lon;
  std::int32_t demo_time;
  char demo_course_text[4];
  char demo_speed_text[4];
};

extern NavState nav_state;

// A true bearing made magnetic, and a magnetic one true, by the present variation; both
// in [0, 360).
double magnetic(double true_deg);
double true_course(double magnetic_deg);

// The aircraft state (its position history too) and the navigation targets back to how
// the program starts.
void reset_nav_state();

// One navigation cycle: the newest fix (or the demonstration model) into nav_state. The
// caller tests abort_request (link/nav_fix.h) afterwards: when it is set, nothing changed.
void nav_update();
