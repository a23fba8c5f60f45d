// Map-mode display choices that start-up resets: the reference line, the track
// line and which speed the time estimates use.
#pragma once
#include <cstdint>

#include "db/records.h"

constexpr int REF_MAX_RUNWAYS = 6;
// rwy_selected when "*" (every runway) was typed, and before any choice (which a runway
// or ILS line never shows: it is set only once a runway is chosen).
constexpr std::int16_t RWY_ALL = 99;
constexpr std::int16_t RWY_NONE = -1;

struct RefLine {
  char ref_type = ' '; // ' ' none, 'L' line, 'C' circle, 'H' hold, 'A'
                       // approach, 'R' runway, 'I' ILS, 'Y' airway
  char ref_turn = ' '; // 'L' or 'R': the turn side of a hold or approach
  char ref_ident[6]{};
  double ref_lat = 0, ref_lon = 0; // degrees, north and west positive
  double ref_course =
      0; // magnetic: line heading, inbound course of a hold or approach
  double ref_course_rev = 0; // ref_course + 180, normalised
  double ref_len = 0; // nm: arm length, radius, or final approach fix to missed
                      // approach point
  // Kept current by the map data pass: nm and true degrees from the aircraft,
  // and the reference waypoint's screen point.
  double ref_dist = 0, ref_brg = 0;
  std::int16_t ref_x = 0, ref_y = 0;
  std::int16_t ref_wp_placed = 0; // the pass placed it this frame
  // The airport's runways and approaches, from its wp.db record.
  std::uint8_t rwy_count = 0;
  std::uint16_t rwy_first = 0; // rwy.db record number (1-based)
  std::uint8_t ils_count = 0;
  std::uint16_t ils_first = 0; // ils.db record number (1-based)
  // k + 1: the own end of runways[k]; -(k + 1): its opposite end; RWY_ALL;
  // RWY_NONE.
  std::int16_t rwy_selected = RWY_NONE;
  char rwy_name[4]{}; // the typed runway end as matched ("09L")
  std::uint8_t ref_wp_type = 0;
  std::int8_t ref_mag_var = 0; // whole degrees, west positive
  RunwayRecord runways[REF_MAX_RUNWAYS]{};
  IlsRecord ils_rec{};
  std::uint16_t airway_first =
      0; // 0-based AWY.DB index of the first point of an airway line
};

struct TrackLine {
  double track_lat = 0; // 0.0: the track line is off
  double track_lon = 0;
  double track_course = 0; // true degrees
};

extern RefLine ref_line;
extern TrackLine track_line;
extern int use_avg_speed; // 0 ground speed, 1 average ground speed

// No reference line, no track line, ground speed: as the program starts.
void reset_display_state();
