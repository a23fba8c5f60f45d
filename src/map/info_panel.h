// The information panel beside the map: the command strip, track and speeds, the course
// deviation indicator of the active leg, the information waypoint, clock times, the VNAV
// target and the map scale; and the two small windows drawn over the map.
#pragma once
#include <cstdint>

// The static frame and labels, once per map screen; it draws the changing headers too.
void draw_panel_frame();
// Every value, after each navigation update. Sequences the active leg when its TO
// waypoint has been passed.
void update_panel();

// The parts of the frame that change with the state; the commands that change that state
// call them again.
void draw_cdi_header();
void draw_info_header();
void draw_vnav_header();
void draw_speed_marker();
// Redraws the scale and compass lines of the panel.
void draw_scale_compass();

// The time estimates for a distance at the speed in use: "h:mm" (or "=:=="), "hh:mm" (or
// "==:==") and the total since take-off plus the estimate (or "=:==").
struct TimeTexts {
  char ete[5];
  char eta[6];
  char total[5];
};
TimeTexts time_texts(double dist_nm);
// The same at a given speed (knots).
TimeTexts time_texts_at(double dist_nm, double speed_kt);
// The air time since take-off ("h:mm", "=:==" from 10 hours), "=:==" before take-off,
// "LAND " after landing.
void air_time_text(char (&text)[6]);

// The cross-track distance (nm) of the aircraft from the line through the TO waypoint
// whose bearing from TO back along the leg is back_course_deg (true): negative when the
// aircraft is right of the course, seen in the direction of flight.
double cross_track_nm(double lat, double lon, double to_lat, double to_lon,
                      double back_course_deg);
// The distance from the TO waypoint within which it counts as reached: automatic
// sequencing, and the arrival flag of the NMEA output.
constexpr double SEQUENCE_RADIUS_NM = 2.0;
// Whether the CDI shows a leg: FROM and TO, or a selected course (OBS).
bool cdi_leg_active();
// Whether (lat, lon) lies beyond the line through the active leg's TO square to the
// course the CDI measures from.
bool past_to_perpendicular(double lat, double lon);
// The needle's column for a cross-track distance: full scale 1 nm either side.
std::int16_t cdi_needle_col(double cross_track);

// The declutter status window over the map's lower left corner (the map loop draws it
// when the setting asks for it).
void draw_declutter_status();
// Writes the declutter word into the settings file.
void save_declutter();
