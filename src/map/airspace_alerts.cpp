#include "map/airspace_alerts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/data_files.h"
#include "app/own_settings.h"
#include "app/program_state.h"
#include "link/gga_altitude.h"
#include "map/alert_areas.h"
#include "map/command_strip.h"
#include "map/declutter.h"
#include "map/panel_windows.h"
#include "nav/nav_state.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "platform/program_exit.h"

namespace {

// The classes that alert, with the word the popup names them by; any other class (E, F,
// G, gliding sectors, unclassified) is only drawn. W is the file's own: a warning area in
// some countries' files, a wave window in others.
struct AlertClass {
  const char* cls;
  const char* word;
};
constexpr AlertClass ALERT_CLASSES[] = {
    {"P", "PROHIBITED"}, {"R", "RESTRICTED"}, {"Q", "DANGER"},  {"W", "W AREA"},
    {"A", "CLASS A"},    {"B", "CLASS B"},    {"C", "CLASS C"}, {"D", "CLASS D"},
    {"CTR", "CTR"},      {"TMZ", "TMZ"},      {"RMZ", "RMZ"},
};

const char* class_word(const std::string& cls) {
  for (const AlertClass& c : ALERT_CLASSES)
    if (cls == c.cls) return c.word;
  return nullptr;
}

// By its class, else (a type such as TMA given by AY) by its ICAO class of AC.
const char* alert_word(const AlertArea& area) {
  const char* word = class_word(area.cls);
  return word ? word : class_word(area.icao_cls);
}

constexpr int POPUP_CHARS = 20;
constexpr double FASTEST_KT = 999.0;
constexpr const char* ACKNOWLEDGE_LINE = "SPACE TO ACKNOWLEDGE";

struct Alert {
  std::uint32_t area = 0;
  bool inside = false;
  double entry_seconds = 0.0;
};

double minutes = ALERT_MINUTES_DEFAULT;
bool have_alert = false;
Alert alert;
std::vector<std::uint32_t> acknowledged;  // silenced until they no longer alert
std::vector<std::uint32_t> near;
std::vector<std::uint32_t> still_acknowledged;
std::vector<std::string> popup_ours;  // the lines the alert last put into the popup window
bool notice_given = false;

double stored_minutes() {
  const std::string text = own_setting(ALERT_MINUTES_SETTING, "");
  char* end = nullptr;
  const double m = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(m >= 0.0 && m <= ALERT_MINUTES_MAX)) return ALERT_MINUTES_DEFAULT;
  return m;
}

bool is_acknowledged(std::uint32_t area) {
  return std::find(acknowledged.begin(), acknowledged.end(), area) != acknowledged.end();
}

// Before `other` in the popup: inside first, then the nearer entry, then the first in the
// file.
bool more_urgent(const Alert& a, const Alert& other) {
  if (a.inside != other.inside) return a.inside;
  if (!a.inside && a.entry_seconds != other.entry_seconds) return a.entry_seconds < other.entry_seconds;
  return a.area < other.area;
}

// A database without a usable alert.db runs the map as before: the pilot at a terminal or
// a window is told once, when the screen has been given back, not over the map.
void tell_alerts_off_once() {
  if (notice_given || minutes <= 0.0 || alert_file_state() == AlertFileState::LOADED) return;
  notice_given = true;
  const bool damaged = alert_file_state() == AlertFileState::DAMAGED;
  pal::tell_pilot_after_exit(std::string(machine().program) + ": the airspace alerts were off: " +
                             (damaged ? "alert.db could not be used" : "the database has no alert.db") +
                             "; build it again with crvdb build --airspace FILE to have them.\n");
}

std::string cut(std::string text) {
  if (text.size() > POPUP_CHARS) text.resize(POPUP_CHARS);
  return text;
}

}  // namespace

void open_alert_file() {
  std::FILE* file = nullptr;
  open_data_file(file, "alert.db", LOCATE_OPTIONAL);
  load_alert_file(file);
  if (file) std::fclose(file);
  minutes = stored_minutes();
}

double alert_minutes() { return minutes; }
void set_alert_minutes(double m) { minutes = std::clamp(m, 0.0, ALERT_MINUTES_MAX); }

void check_airspace_alerts() {
  tell_alerts_off_once();
  if (acknowledge_key) {
    acknowledge_key = false;
    if (have_alert) acknowledged.push_back(alert.area);
  }
  have_alert = false;
  const std::vector<AlertArea>& areas = alert_areas();
  if (minutes <= 0.0 || areas.empty()) {
    acknowledged.clear();
    return;
  }
  const NavState& n = nav_state;
  // The panel's three digits are the most a speed can be; beyond them the track line
  // would reach too far for the geometry's short arcs.
  const double speed = std::clamp(n.ground_speed, 0.0, FASTEST_KT);
  const double reach_nm = speed * minutes / 60.0;
  const TrackProbe probe = make_track_probe(n.lat, n.lon, n.track, reach_nm);
  double altitude_ft = 0.0;
  const bool vertical = op_mode == NAV && gga_altitude_ft(altitude_ft);
  alert_areas_near(n.lat, n.lon, reach_nm, near);
  still_acknowledged.clear();
  for (const std::uint32_t i : near) {
    const AlertArea& area = areas[i];
    if (!alert_word(area) || !may_reach(area.shape, probe)) continue;
    const ShapeHit hit = check_shape(area.shape, probe);
    if (!hit.inside && hit.entry_nm < 0.0) continue;
    if (vertical && !within_limits(area.floor_limit, area.ceiling_limit, altitude_ft)) continue;
    if (is_acknowledged(i)) {
      still_acknowledged.push_back(i);
      continue;
    }
    const Alert found{i, hit.inside, hit.inside || speed <= 0.0 ? 0.0 : hit.entry_nm / speed * 3600.0};
    if (!have_alert || more_urgent(found, alert)) alert = found;
    have_alert = true;
  }
  acknowledged.swap(still_acknowledged);
}

AirspaceAlertView airspace_alert_view() {
  AirspaceAlertView view;
  if (have_alert) {
    const AlertArea& area = alert_areas()[alert.area];
    const std::string word = alert_word(area);
    if (alert.inside) {
      view.lines[0] = "INSIDE " + word;
    } else {
      const long seconds = static_cast<long>(alert.entry_seconds);
      char in[48];
      std::snprintf(in, sizeof in, " IN %ld:%02ld", seconds / 60, seconds % 60);
      view.lines[0] = word + in;
    }
    view.lines[1] = area.name;
    view.lines[2] = area.floor + "-" + area.ceiling;
    view.lines[3] = ACKNOWLEDGE_LINE;
  } else {
    return view;
  }
  for (std::string& line : view.lines) line = cut(line);
  view.shown = true;
  return view;
}

void show_airspace_alert() {
  const bool menu_has_window = declutter_on(declutter_bit::MENU) && command_strip.cmd_len > 0;
  if (prompt_type == PROMPT_SELECT_WP || menu_has_window) return;  // the strip's window now
  // The window still shows the lines the alert put there: nothing else has drawn into it
  // since (the command menu refills it every cycle while it is on).
  bool ours = popup_line_count() == static_cast<int>(popup_ours.size());
  for (std::size_t i = 0; ours && i < popup_ours.size(); ++i) ours = popup_ours[i] == popup_line(static_cast<int>(i) + 1);
  const AirspaceAlertView view = airspace_alert_view();
  // At another prompt (an error, a command's further entry) only the alert's own lines
  // are kept current, so that no window of the strip is drawn over.
  if (!view.shown || (prompt_type != PROMPT_COMMAND && !ours)) {
    if (!view.shown && ours && !popup_ours.empty()) popup_window(-1, "");
    popup_ours.clear();
    return;
  }
  popup_window(-1, "");
  popup_ours.clear();
  for (const std::string& text : view.lines) {
    if (text.empty()) continue;
    popup_ours.push_back(text);
    popup_window(static_cast<int>(popup_ours.size()), text.c_str());
  }
}

int command_alert_time(const char* t) {
  const char* rest = t + 1;
  if (rest[0] != '\0') {
    char* end = nullptr;
    const double m = std::strtod(rest, &end);
    const bool number = (rest[0] >= '0' && rest[0] <= '9') || rest[0] == '.';
    if (!number || *end != '\0' || !(m >= 0.0 && m <= ALERT_MINUTES_MAX)) {
      set_prompt(PROMPT_BAD_ENTRY);
      return 0;
    }
    set_alert_minutes(m);
    char text[16];
    std::snprintf(text, sizeof text, "%g", m);
    set_own_setting(ALERT_MINUTES_SETTING, text);
  }
  set_prompt(PROMPT_COMMAND);
  return 0;
}

void reset_airspace_alerts() {
  have_alert = false;
  acknowledged.clear();
  popup_ours.clear();
  notice_given = false;
  acknowledge_key = false;
}
