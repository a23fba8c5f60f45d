#include "tracklog/track_log.h"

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

void stop_log() {
  close_track_file(track);
  state = SessionState::stopped;
  stop_untold = true;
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
  close_track_file(track);
  state = SessionState::none;
  stop_untold = false;
}

void log_track_fix(const NavFix& fix, double track_deg) {
  if (state != SessionState::open) return;
  TrackPoint point;
  if (!track_point_of(fix, track_deg, point)) return;
  take_gga_altitude(point);
  if (!track.file) {
    if (!create_track_file(track, point, creator_text.c_str())) {
      stop_log();
      return;
    }
    last_file = track.dos_path;
  } else {
    // A fix time that went back is a receiver started afresh: a new stretch too.
    const std::int32_t since = fix.fix_time - last_fix_time;
    if (!add_track_point(track, point, since > TRACK_GAP_SECONDS || since < 0)) {
      stop_log();
      return;
    }
    const std::int64_t since_sync_ms = pal::dos_clock_ms() - track.synced_at_ms;
    if (since_sync_ms >= TRACK_SYNC_INTERVAL_MS || since_sync_ms < 0) sync_track_file(track);
  }
  last_fix_time = fix.fix_time;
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
