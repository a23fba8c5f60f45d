// The track log: in NAV mode every accepted fix of a map session goes to a GPX 1.1 track
// on the card (TRACKS\, one file a session, named by the UTC date and time of its first
// fix; one segment a stretch of fixes without a gap). A card that refuses a write stops
// the log for the session; map mode tells the pilot once.
#pragma once
#include <string>

struct NavFix;

// Fixes further apart than this (seconds) begin a new segment.
constexpr int TRACK_GAP_SECONDS = 10;
// The file goes to the card at least this often (milliseconds of the clock).
constexpr long TRACK_SYNC_INTERVAL_MS = 10000;

// --track-log off: no session writes a track. On at start.
void set_track_log_enabled(bool on);
bool track_log_enabled();

// A map session in NAV mode begins and ends; the file is made at the session's first
// fix and synced and closed at its end. `creator` names the program in the file.
void begin_track_session(const char* creator);
void end_track_session();
// An accepted fix; nothing outside a session or once the log has stopped. `track_deg`
// is the fix's true track in 0 to 360.
void log_track_fix(const NavFix& fix, double track_deg);

// True while the log has stopped on a refused write and the pilot has not been told;
// told_track_log_stopped() marks the telling done.
bool track_log_stop_untold();
void told_track_log_stopped();

// The card path of the last session's track file ("TRACKS\20250615-120002.GPX"), empty
// when no session has written one.
const std::string& last_track_file();
// The file's name alone ("20250615-120002.GPX"), empty likewise.
std::string last_track_file_name();

// The log's state back to how the program starts (the enabled switch is kept).
void reset_track_log();
