// Airspace alerts (ours): every navigation cycle the airspace of alert.db round the
// aircraft is checked, inside now or the track line entering within the alert time, and
// the first alert is shown in the popup window over the map until the aircraft is clear
// of it or the pilot acknowledges it with Space, which silences that airspace until it no
// longer alerts. The folder README tells the whole behaviour.
#pragma once
#include <string>

// The alert time's setting in CORVANE.CFG: minutes, 0 to 10, 0 = alerts off.
constexpr const char* ALERT_MINUTES_SETTING = "ALERT_MINUTES";
constexpr double ALERT_MINUTES_DEFAULT = 2.0, ALERT_MINUTES_MAX = 10.0;

// Start-up: reads alert.db (where the database files are found; optional) and the alert
// time.
void open_alert_file();
// The alert time in force, minutes; set for this run (W stores it too).
double alert_minutes();
void set_alert_minutes(double minutes);

// One cycle's check, after the navigation update: takes an acknowledgement typed since
// the last cycle, then finds the first alert.
void check_airspace_alerts();
// Puts the alert into the popup window, unless
// the window serves the strip: a waypoint choice, or the menu of a command being typed.
// Clears the window again when the alert has gone.
void show_airspace_alert();

// The first alert's popup lines as they stand (empty when there is none), for the tests.
struct AirspaceAlertView {
  bool shown = false;
  std::string lines[4];
};
AirspaceAlertView airspace_alert_view();

// W n: the alert time, 0 to 10 minutes (0 off), stored at once; W alone changes nothing.
int command_alert_time(const char* t);

// The state of a fresh program: nothing acknowledged, the notice not yet given.
void reset_airspace_alerts();
