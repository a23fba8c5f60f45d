// The map commands of the ":" prompt besides the reference lines: the aircraft figure,
// the command menu, declutter, scale, track line, information waypoint, CDI leg, VNAV
// target and, in demonstration mode, heading and speed. Each takes the typed text t and
// returns 1 when the map is to be redrawn at once, 0 otherwise.
#pragma once

struct PickedWaypoint;

int command_aircraft_figure(const char* t);  // A
int command_menu(const char* t);             // M
int command_declutter(const char* t);        // D, DA, DAI, DN, DNI, DV, DVI, DF, DS, DC, DT
int command_scale(const char* t);            // S (auto scaling again), S n
int command_heading(const char* t);          // H n
int command_knots(const char* t);            // K (speed in use), K n
int command_track_line(const char* t);       // T, TH, TL n, TR n, T n
int command_info(const char* t);             // I, I ident
int command_cdi(const char* t);              // C, CD, CF, CR, CT, CS, CS-
int command_vnav(const char* t);             // VC ident, VD ident

// Their parameter prompts.
void enter_vnav_altitude(const char* t);  // "ALT FL: "  0 to 500 hundreds of feet
void enter_vnav_standoff(const char* t);  // "STANDOFF:" nm
void enter_cdi_radial(const char* t);     // "RADIAL: "  magnetic, as typed

// CD with a waypoint chosen: the CDI leg from the present position ("@POS") to it.
void set_cdi_direct(const PickedWaypoint& picked);
