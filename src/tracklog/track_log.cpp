#include "tracklog/track_log.h"

#include "link/heard_sentences.h"
#include "link/nav_fix.h"
#include "platform/clock.h"
#include "tracklog/track_file.h"
#include "tracklog/track_point.h"

namespace {

enum class SessionState { none, open, stopped };

bool enabled = true;
SessionState state = SessionState::none;
bool stop_untold = false;
TrackFile track;
std::string creator_text;
std::string last_file;
std::int32_t last_fix_time = 0;
// A point waiting for the GGA of its second.
TrackPoint held_point;
bool held = false;
bool held_new_segment = false;

void stop_log() {
  close_track_file(track);
  state = SessionState::stopped;
  stop_untold = true;
  held = false;
}

// The first point makes the file. False when the card refused and the log stopped.
bool write_point(const TrackPoint& point, bool new_segment) {
  if (!track.file) {
    if (!create_track_file(track, point, creator_text.c_str())) {
      stop_log();
      return false;
    }
    last_file = track.dos_path;
    return true;
  }
  if (!add_track_point(track, point, new_segment)) {
    stop_log();
    return false;
  }
  const std::int64_t since_sync_ms = pal::dos_clock_ms() - track.synced_at_ms;
  if (since_sync_ms >= TRACK_SYNC_INTERVAL_MS || since_sync_ms < 0) sync_track_file(track);
  return true;
}

}  // namespace

void set_track_log_enabled(bool on) { enabled = on; }
bool track_log_enabled() { return enabled; }

void begin_track_session(const char* creator) {
  end_track_session();
  if (!enabled) return;
  state = SessionState::open;
  stop_untold = false;
  creator_text = std::string("CORVANE ") + creator;
}

void end_track_session() {
  if (held && state == SessionState::open) {
    take_gga_altitude(held_point);
    held = false;
    write_point(held_point, held_new_segment);
  }
  held = false;
  close_track_file(track);
  state = SessionState::none;
  stop_untold = false;
}

void log_track_fix(const NavFix& fix, double track_deg) {
  if (state != SessionState::open) return;
  TrackPoint point;
  if (!track_point_of(fix, track_deg, point)) return;
  take_gga_altitude(point);
  // A fix time that went back is a receiver started afresh: a new stretch too.
  const std::int32_t since = fix.fix_time - last_fix_time;
  const bool new_segment = track.file && (since > TRACK_GAP_SECONDS || since < 0);
  last_fix_time = fix.fix_time;
  if (held) {
    // Its GGA has come by now, if the receiver sends it after the RMC.
    take_gga_altitude(held_point);
    held = false;
    if (!write_point(held_point, held_new_segment)) return;
  }
  // A receiver that sends GGA sends it after the fix's sentence when it is not here yet:
  // the point waits for the next fix, which comes after that GGA.
  if (!point.ele[0] && point.gga_time[0] && last_heard_gga()) {
    held_point = point;
    held_new_segment = new_segment;
    held = true;
    return;
  }
  write_point(point, new_segment);
}

bool track_log_stop_untold() { return stop_untold; }
void told_track_log_stopped() { stop_untold = false; }

const std::string& last_track_file() { return last_file; }

std::string last_track_file_name() {
  const std::size_t slash = last_file.rfind('\\');
  return slash == std::string::npos ? last_file : last_file.substr(slash + 1);
}

void reset_track_log() {
  end_track_session();
  last_file.clear();
  last_fix_time = 0;
}
