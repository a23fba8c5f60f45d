// The NMEA 0183 sentences the system writes for other programs (an autopilot, a moving
// map, a receiver daemon): RMC and GGA of the present position, and RMB, APB and XTE of
// the active leg. Talker GP, checksummed, at most NMEA_LINE_MAX characters with the line
// end (CR LF). What each field holds, and its unit, is written in this folder's README.
// The values come from the caller; nothing here reads the system's state.
#pragma once
#include <string>

// The present position, with the UTC moment it belongs to.
struct NmeaPosition {
  bool valid;      // false: the sentences say there is no fix (status V, quality 0)
  bool simulated;  // the demonstration aircraft: mode S, GGA quality 8
  int year, month, day;
  int seconds_of_day;  // UTC, 0 to 86399
  double lat;          // degrees, north positive
  double lon;          // degrees, WEST positive (the system's own sign)
  double ground_speed_kt;
  double track_true;  // degrees
  int mag_var;        // whole degrees, west positive
};

// The active leg as the panel shows it.
struct NmeaLeg {
  bool simulated;
  char from_ident[6];  // empty: no origin (a selected course through TO)
  char to_ident[6];
  double to_lat, to_lon;     // degrees, north and WEST positive
  double cross_track_nm;     // negative: the aircraft is right of the course
  double course_true;        // the course from FROM to TO (or the selected course), true
  double to_dist_nm;         // from the aircraft to TO
  double to_brg_true;        // from the aircraft to TO
  double closing_speed_kt;   // velocity towards TO; negative when moving away
  bool arrival_circle;       // within the arrival distance of TO
  bool perpendicular_passed; // beyond the line through TO square to the course
  int mag_var;               // whole degrees, west positive: magnetic = true + mag_var
};

// "$" + body + "*hh" + CR LF: the checksum is the XOR of the body's characters.
std::string nmea_line(const std::string& body);

std::string rmc_sentence(const NmeaPosition& p);
std::string gga_sentence(const NmeaPosition& p);
std::string rmb_sentence(const NmeaLeg& leg);
std::string apb_sentence(const NmeaLeg& leg);
std::string xte_sentence(const NmeaLeg& leg);

// An ident as a waypoint field carries it: its blanks and the characters NMEA reserves
// ("$", "*", ",", "!", "\", "^", "~", and any not printable) left out, so a user
// waypoint "*HOME" is written HOME.
std::string nmea_waypoint_id(const char* ident);
