#include "map/nmea_report.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "app/settings.h"
#include "app/time_zones.h"
#include "link/nav_fix.h"
#include "link/nmea_sentences.h"
#include "map/info_panel.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"
#include "nav/targets.h"
#include "platform/clock.h"
#include "platform/serial/nmea_output.h"

namespace {

// The UTC moment of the position: a GPS-1 receiver's own time of day and date; else the
// DOS clock, which runs in the program's time zone, taken back to UTC.
void fill_moment(NmeaPosition& p) {
  const FixDate received = last_fix_date();
  if (op_mode == NAV && settings.nav_interface == '1' && received.year != 0) {
    p.year = received.year;
    p.month = received.month;
    p.day = received.day;
    p.seconds_of_day = static_cast<int>(nav_state.fix_time % 86400);
    return;
  }
  const pal::DosDateTime utc = pal::clock_datetime_of_ms(utc_clock_ms());
  p.year = utc.year;
  p.month = utc.month;
  p.day = utc.day;
  p.seconds_of_day = (utc.hour * 60 + utc.minute) * 60 + utc.second;
}

NmeaLeg leg_report() {
  const ActiveLeg& leg = active_leg;
  const NavState& n = nav_state;
  NmeaLeg r{};
  r.simulated = op_mode == DEMO;
  // A selected course through TO has no origin.
  if (!leg.obs_mode) std::memcpy(r.from_ident, leg.from_ident, sizeof r.from_ident);
  std::memcpy(r.to_ident, leg.to_ident, sizeof r.to_ident);
  r.to_lat = leg.to_lat;
  r.to_lon = leg.to_lon;
  r.cross_track_nm = cross_track_nm(n.lat, n.lon, leg.to_lat, leg.to_lon, leg.leg_back_course);
  r.course_true = leg.obs_mode ? true_course(leg.obs_course) : leg.leg_course;
  r.to_dist_nm = leg.to_dist;
  r.to_brg_true = leg.to_brg;
  r.closing_speed_kt = n.ground_speed * std::cos((n.track - leg.to_brg) / DEG_PER_RAD);
  r.arrival_circle = leg.to_dist < SEQUENCE_RADIUS_NM;
  r.perpendicular_passed = past_to_perpendicular(n.lat, n.lon);
  r.mag_var = n.mag_var;
  return r;
}

}  // namespace

void write_nmea_report() {
  if (!pal::nmea_outputs_present()) return;
  const NavState& n = nav_state;
  NmeaPosition p{};
  p.valid = true;
  p.simulated = op_mode == DEMO;
  fill_moment(p);
  p.lat = n.lat;
  p.lon = n.lon;
  p.ground_speed_kt = n.ground_speed;
  p.track_true = n.track;
  p.mag_var = n.mag_var;
  std::vector<std::string> lines = {rmc_sentence(p), gga_sentence(p)};
  if (cdi_leg_active()) {
    const NmeaLeg leg = leg_report();
    lines.push_back(rmb_sentence(leg));
    lines.push_back(apb_sentence(leg));
    lines.push_back(xte_sentence(leg));
  }
  pal::nmea_outputs_write(lines);
}
