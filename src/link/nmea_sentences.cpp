#include "link/nmea_sentences.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Every field's own limit, so that no sentence can outgrow a line whatever the values:
// the limits RMB's definition gives (cross-track 9.99 nm, range 999.9 nm), and for APB and
// XTE a cross-track of 999.99 nm, more than any leg the plan can hold.
constexpr double RMB_CROSS_TRACK_MAX_NM = 9.99;
constexpr double RMB_RANGE_MAX_NM = 999.9;
constexpr double CROSS_TRACK_MAX_NM = 999.99;
constexpr double SPEED_MAX_KT = 999.9;

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
  char text[128];
  va_list args;
  va_start(args, pattern);
  std::vsnprintf(text, sizeof text, pattern, args);
  va_end(args);
  return text;
}

double limited(double value, double most) { return std::fmin(std::fmax(value, -most), most); }

// A speed to a tenth, never "-0.0".
std::string speed_field(double kt) {
  const double v = limited(kt, SPEED_MAX_KT);
  return format("%.1f", std::fabs(v) < 0.05 ? 0.0 : v);
}

// ddmm.mmmm,N (dddmm.mmmm,E for a longitude), rounded once in ten-thousandths of a
// minute so that 59.99996 minutes carry into the degree.
std::string angle_fields(double degrees, int degree_digits, char positive, char negative) {
  const long long units = std::llround(std::fabs(degrees) * 60 * 10000);
  const long long whole = units / 600000, minute_units = units % 600000;
  return format("%0*lld%02lld.%04lld,%c", degree_digits, whole, minute_units / 10000, minute_units % 10000,
                degrees < 0 ? negative : positive);
}

std::string position_fields(double lat, double lon_west) {
  return angle_fields(lat, 2, 'N', 'S') + "," + angle_fields(-lon_west, 3, 'E', 'W');
}

std::string time_field(int seconds_of_day) {
  return format("%02d%02d%02d.00", seconds_of_day / 3600, seconds_of_day / 60 % 60, seconds_of_day % 60);
}

// 0.0 to 359.9.
std::string bearing_field(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360;
  if (std::round(d * 10) >= 3600) d = 0;
  return format("%.1f", d);
}

double magnetic(double true_deg, int mag_var) { return true_deg + mag_var; }

char mode_of(bool valid, bool simulated) { return !valid ? 'N' : simulated ? 'S' : 'A'; }

// The magnitude of the cross-track error and the direction to steer back to the course:
// left when the aircraft is right of it.
std::string steer_fields(double cross_track_nm, double most) {
  return format("%.2f,%c", std::fmin(std::fabs(cross_track_nm), most), cross_track_nm < 0 ? 'L' : 'R');
}

}  // namespace

std::string nmea_line(const std::string& body) {
  unsigned sum = 0;
  for (unsigned char c : body) sum ^= c;
  return "$" + body + format("*%02X\r\n", sum & 0xFF);
}

std::string nmea_waypoint_id(const char* ident) {
  std::string id;
  for (const char* c = ident; *c; ++c)
    if (*c > ' ' && *c < 0x7F && !std::strchr("$*,!\\^~", *c)) id += *c;
  return id;
}

std::string rmc_sentence(const NmeaPosition& p) {
  return nmea_line("GPRMC," + time_field(p.seconds_of_day) + "," + (p.valid ? "A" : "V") + "," +
                   position_fields(p.lat, p.lon) + "," + speed_field(p.ground_speed_kt) +
                   "," + bearing_field(p.track_true) + "," +
                   format("%02d%02d%02d", p.day, p.month, p.year % 100) + "," +
                   format("%d.0,%c", std::abs(p.mag_var) % 181, p.mag_var < 0 ? 'E' : 'W') + "," +
                   mode_of(p.valid, p.simulated));
}

std::string gga_sentence(const NmeaPosition& p) {
  // Quality: 0 no fix, 1 a receiver's fix, 8 simulation. The satellites in use are not
  // known to the system: a fix says 03, the fewest a position is made from, because
  // readers (gpsd among them) take a GGA without satellites for no fix. Dilution,
  // altitude and geoid separation are not known either: empty.
  const int quality = !p.valid ? 0 : p.simulated ? 8 : 1;
  return nmea_line("GPGGA," + time_field(p.seconds_of_day) + "," + position_fields(p.lat, p.lon) + "," +
                   std::to_string(quality) + "," + (p.valid ? "03" : "00") + ",,,M,,M,,");
}

std::string rmb_sentence(const NmeaLeg& leg) {
  return nmea_line("GPRMB,A," + steer_fields(leg.cross_track_nm, RMB_CROSS_TRACK_MAX_NM) + "," +
                   nmea_waypoint_id(leg.from_ident) + "," + nmea_waypoint_id(leg.to_ident) + "," +
                   position_fields(leg.to_lat, leg.to_lon) + "," +
                   format("%.1f", std::fmin(leg.to_dist_nm, RMB_RANGE_MAX_NM)) + "," + bearing_field(leg.to_brg_true) +
                   "," + speed_field(leg.closing_speed_kt) + "," +
                   (leg.arrival_circle || leg.perpendicular_passed ? "A" : "V") + "," + mode_of(true, leg.simulated));
}

std::string apb_sentence(const NmeaLeg& leg) {
  // Bearings magnetic, as the panel shows them; the heading to steer is the bearing to TO.
  const std::string to_brg = bearing_field(magnetic(leg.to_brg_true, leg.mag_var)) + ",M";
  return nmea_line("GPAPB,A,A," + steer_fields(leg.cross_track_nm, CROSS_TRACK_MAX_NM) + ",N," +
                   (leg.arrival_circle ? "A" : "V") + "," + (leg.perpendicular_passed ? "A" : "V") + "," +
                   bearing_field(magnetic(leg.course_true, leg.mag_var)) + ",M," + nmea_waypoint_id(leg.to_ident) +
                   "," + to_brg + "," + to_brg + "," + mode_of(true, leg.simulated));
}

std::string xte_sentence(const NmeaLeg& leg) {
  return nmea_line("GPXTE,A,A," + steer_fields(leg.cross_track_nm, CROSS_TRACK_MAX_NM) + ",N," +
                   mode_of(true, leg.simulated));
}
