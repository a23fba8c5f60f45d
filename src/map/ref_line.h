// Reference lines: the "R" commands that set one (a line, circle, approach, hold, runway,
// ILS course or airway through a waypoint), their parameter prompts, and the drawing of
// the line and of its status window on the track-up map.
#pragma once
#include <cstdint>

// "R" at the ":" prompt: removes the line and starts a new one.
int command_ref_line(const char* t);

// The parameter prompts of the reference lines (text t as entered).
void enter_arm_length(const char* t);       // "ARM LEN:"  0.1 to 150 nm
void enter_line_heading(const char* t);     // "HEADING:"  0 to 360, magnetic
void enter_circle_radius(const char* t);    // "RADIUS: "  0.1 to 50 nm
void enter_approach_length(const char* t);  // "FAF-MAP:"  0.1 to 50 nm
void enter_approach_course(const char* t);  // "I/B CRS:"  0 to 360, magnetic
void enter_approach_turn(const char* t);    // "TURN:"     L or R
void enter_hold_course(const char* t);
void enter_hold_turn(const char* t);
void enter_runway(const char* t);      // "RUNWAY: " a runway end or "*" for every runway
void enter_ils_runway(const char* t);  // "RUNWAY: " the runway end of an approach

// Draws the track line and the current reference line; the aircraft is at (row0, col0)
// and (lat, lon), its true track up. Its status window is drawn apart
// (ref_line_status.h), after the rest of the map.
void draw_ref_line(int row0, int col0, double lat, double lon, double track);
