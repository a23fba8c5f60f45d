// The panel's time texts: estimates for a distance at the speed in use, and the air time.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/settings.h"
#include "map/display_state.h"
#include "map/info_panel.h"
#include "nav/nav_state.h"
#include "platform/clock.h"

namespace {

constexpr int MINUTES_PER_DAY = 24 * 60;
constexpr int TAKEOFF_AIRBORNE = 3;
constexpr int LANDING_LANDED = 3;

// "h:mm" of hours and minutes; the caller has made sure hours is one digit.
void format_hours_minutes(char (&text)[5], int hours, int minutes) {
  char wide[16];
  std::snprintf(wide, sizeof wide, "%1d:%2d", hours, minutes);
  if (wide[2] == ' ') wide[2] = '0';
  std::memcpy(text, wide, 4);
  text[4] = '\0';
}

int clock_minutes() {
  const pal::DosDateTime now = pal::dos_get_datetime();
  return now.hour * 60 + now.minute;
}

// Minutes since the automatic take-off time, across midnight.
int minutes_since_takeoff() {
  const char* t = settings.auto_takeoff_time;
  char hours[3] = {t[0], t[1], '\0'};
  char minutes[3] = {t[2], t[3], '\0'};
  int since = clock_minutes() - (std::atoi(hours) * 60 + std::atoi(minutes));
  if (since < 0) since += MINUTES_PER_DAY;
  return since;
}

}  // namespace

TimeTexts time_texts(double dist_nm) {
  const NavState& n = nav_state;
  return time_texts_at(dist_nm, use_avg_speed ? n.avg_ground_speed : n.ground_speed);
}

TimeTexts time_texts_at(double dist_nm, double speed) {
  TimeTexts out{};
  std::strcpy(out.ete, "=:==");
  std::strcpy(out.eta, "==:==");
  std::strcpy(out.total, "=:==");
  if (speed == 0) return out;

  const double t = dist_nm / speed;  // hours
  // Estimates past a day say only that they are far off; the limit keeps the
  // arithmetic in range whatever the distance and speed.
  if (!(t >= 0 && t < 1000)) return out;
  const int h = static_cast<int>(t);
  const int m = static_cast<int>((t - h) * 60);
  if (h <= 9) format_hours_minutes(out.ete, h, m);

  int eta_minutes = clock_minutes() + m;
  int eta_hours = eta_minutes / 60 + h;
  eta_minutes %= 60;
  if (eta_hours >= 24) eta_hours -= 24;
  if (eta_hours <= 23) {
    char wide[16];
    std::snprintf(wide, sizeof wide, "%2d:%2d", eta_hours, eta_minutes);
    if (wide[0] == ' ') wide[0] = '0';
    if (wide[3] == ' ') wide[3] = '0';
    std::memcpy(out.eta, wide, 5);
    out.eta[5] = '\0';
  }

  if (settings.takeoff_state == TAKEOFF_AIRBORNE) {
    const int total = minutes_since_takeoff() + h * 60 + m;
    if (total / 60 <= 9) format_hours_minutes(out.total, total / 60, total % 60);
  }
  return out;
}

void air_time_text(char (&text)[6]) {
  std::strcpy(text, "=:==");
  if (settings.takeoff_state == TAKEOFF_AIRBORNE) {
    const int since = minutes_since_takeoff();
    if (since / 60 < 10) {
      char short_text[5];
      format_hours_minutes(short_text, since / 60, since % 60);
      std::strcpy(text, short_text);
    }
  }
  if (settings.landing_state == LANDING_LANDED) std::strcpy(text, "LAND ");
}
