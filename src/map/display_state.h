// Map-mode display choices that start-up resets: the reference line, the track line and
// which speed the time estimates use.
#pragma once

struct RefLine {
  char ref_type;  // ' ' none, 'L' line, 'C' circle, 'H' hold, 'A' approach, 'R' runway, 'I' ILS, 'Y' airway
};

struct TrackLine {
  double track_lat;  // 0.0: the track line is off
};

extern RefLine ref_line;
extern TrackLine track_line;
extern int use_avg_speed;  // 0 ground speed, 1 average ground speed
