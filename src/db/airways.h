// Airways of AWY.DB in the flight plan: the stretch of an airway between two fixes, and
// the interactive choice of an airway and its destination fix.
#pragma once
#include <cstdint>

// airway, from_fix and to_fix are compared as 5 characters, blank padded. `a` is the plan
// index of the entry holding to_fix; entry a - 1 holds from_fix.
//
// AirwayUse::insert: inserts the airway's fixes between entries a - 1 and a (thinning
// straight runs), links the stretch and sets its MEA and gap marks; 1 when done, 0 when
// nothing was inserted (the reason is shown). AirwayUse::rebuild: the same for a stored
// plan being read, whose fixes that are not in the waypoint database the pilot has seen
// as "?????" already: they are entered so without the lookup's NOT FOUND pause.
// AirwayUse::segment_mea: changes nothing and returns the MEA of the segment when the two
// fixes are neighbours on the airway, else 0.
enum class AirwayUse { insert, rebuild, segment_mea };
std::int16_t expand_airway(const char* airway, const char* from_fix, const char* to_fix, int a,
                           AirwayUse use);

// The index in AWY.DB of the first point of `airway` at `fix`, or -1 when the file, the
// airway or the fix is not there. Shows nothing.
long airway_fix_position(const char* airway, const char* fix);

// The editor's airway command: `fix` is the ident of entry a - 1; an empty `airway` lists
// the airways through the fix first. Shows the airway's fixes, asks for the destination
// fix, adds it at `a` and inserts the stretch. Returns what expand_airway returned, or 0
// when the pilot cancels or anything fails.
std::int16_t choose_airway(const char* fix, const char* airway, int a);
