// One point of the track as GPX writes it: the texts of a fix at the precision the
// receiver's sentences gave them, taken from the sentences themselves (the fix's own
// texts are cut to hundredths of a minute and whole knots and degrees).
#pragma once

struct NavFix;

struct TrackPoint {
  char lat[24];        // decimal degrees, north positive ("48.1173000")
  char lon[24];        // decimal degrees, EAST positive, as GPX has it
  char time[32];       // UTC, xsd:dateTime ("2025-06-15T12:00:02.00Z")
  char ele[24];        // metres above mean sea level; empty when no GGA gave it
  char speed_kt[16];   // ground speed in knots; empty when not sent
  char track_deg[16];  // true track in degrees; empty when not sent
  // The sentence's UTC time of day ("120002.00") that a GGA must carry to give this
  // point its altitude; empty when the sentence had no time (no GGA can be matched).
  char gga_time[16];
};

// The point of an accepted fix. `track_deg` is the fix's true track made 0 to 360,
// used where no sentence gives a better one (the Apollo's blocks). False when the fix's
// position is none on the earth (minutes of 60 or more, more than 90 or 180 degrees):
// such a point is not written.
bool track_point_of(const NavFix& fix, double track_deg, TrackPoint& point);
// The altitude of the newest whole GGA heard into `point.ele` when that GGA is of the
// point's time and reports a fix; true when it did.
bool take_gga_altitude(TrackPoint& point);
// The file name the point's time gives a track first fixed then: "20250615-120002".
void track_name_of(const TrackPoint& point, char* name, int size);
