// The map-mode command interpreter: runs what the pilot entered on the command strip,
// by the prompt state the strip was in. The reference-line commands (R) are in
// ref_line.h, the others in map_commands.h.
#pragma once
#include <cstdint>

#include "db/records.h"

// Run by the map loop when cmd_ok is set (clears it; 0 at once when it was not set).
// 27: the text began with Esc (leave map mode); 1: the map should be redrawn at once;
// 0 otherwise.
int run_command();

// Field n of a text whose fields are separated by "/" (field 0 runs up to the first
// "/"), copied into one static buffer; nullptr when the text has fewer fields.
const char* field(const char* text, int n);

// A waypoint chosen by pick_waypoint. `rec` is its wp.db index, or NO_WP_RECORD for a
// user waypoint, which has no facility page.
constexpr std::uint16_t NO_WP_RECORD = 0xFFFF;
struct PickedWaypoint {
  char ident[6];
  Waypoint waypoint;
  std::uint16_t rec;
};

// The waypoint named in the command text t (from its second character after "I", from
// its third after the two letters of R, C and V commands). Returns 1 with `picked` set;
// 0 when the ident is not in the database ("===BAD WP===") or when several share it and
// the pilot is to choose ("SELECT WP:": the command runs again with the choice).
int pick_waypoint(const char* t, PickedWaypoint& picked);
// `picked` made from a waypoint record and its wp.db index.
void picked_from(PickedWaypoint& picked, const char* ident, const Waypoint& waypoint, std::uint16_t rec);

// Leaves the map for the facility page of wp.db record `rec` (none for NO_WP_RECORD),
// waits for a key and, when `ask` is set, asks whether to load it into the panel; then
// builds the map screen again. Returns 1 when the pilot answered Y.
int show_info_page(std::uint16_t rec, bool ask);

// Applies the "FAST TRACK" setting after a runway, ILS, approach or hold line: the map
// shows the target only.
void fast_track();

// Reads a number the way the strip's texts are read: digits followed by anything read as
// their value, an empty or alphabetic text as 0.
double entry_number(const char* text);
