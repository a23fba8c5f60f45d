// The parts of the navigation update that other screens call on their own, and its
// constants.
#pragma once
#include <cstdint>

constexpr double AIRBORNE_SPEED_KT = 50.0;  // faster is a fast fix, this or slower a slow one
// Below this ground speed a receiver's track is noise, not the way the aircraft points: a
// parked receiver reports 0 to 2 kt and a track that jumps by tens of degrees from fix to
// fix, so the map and the compass keep the track last flown at least this fast. 3 kt
// lies above that noise and below any taxiing speed (5 kt and more), and at 3 kt the
// track a receiver derives from its velocity (good to a few tenths of a knot) is within a
// few degrees.
constexpr double TRACK_HOLD_SPEED_KT = 3.0;
constexpr int EVENT_FIXES = 3;           // consecutive fast (slow) fixes that make a take-off (landing)
constexpr std::int32_t HISTORY_SPACING = 60;  // s between two history entries, at least
constexpr double EVENT_MAP_SCALE = 5.0;  // nm: the scale that finds the nearest airport at an event
constexpr std::uint16_t DECLUTTER_TARGET_ONLY = 0x1000;

// The demonstration step: the demonstration aircraft moves from where it was at its
// course and speed for the seconds since (fix_time -1 starts it where lat, lon are).
void demo_step();
// Every history entry empty, next slot 0, no last time.
void empty_position_history();
// The take-off and landing detection and the position history for a decoded fix.
void detect_takeoff_landing();
void update_position_history();
// At a take-off or landing: finds nearest_airport with a map data pass at
// EVENT_MAP_SCALE when the map picture cannot have done it.
void refresh_nearest_airport();
// The map data pass at EVENT_MAP_SCALE around the present position, which records
// nearest_airport. The map gives it when it prepares its buffers; none: no refresh.
using NearestAirportFinder = void (*)();
void set_nearest_airport_finder(NearestAirportFinder finder);
