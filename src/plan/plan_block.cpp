// The stored plan: 20 slots of ident and airway name, at offset 45 of CRV.MAP and as the
// whole of a *.FPM file. Only names are stored; everything else is rebuilt from the
// databases when the block is read.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "db/airways.h"
#include "plan/flight_plan.h"
#include "plan/ident_text.h"
#include "ui/screen.h"

namespace {

struct Slot {
  char ident[6];   // as stored, 5 characters
  char airway[6];  // blanks stripped
};

// False when the block is not there whole: fewer than 200 bytes, or nothing but zero
// bytes (a file that was made but never written). A block of blanks is an empty plan.
bool read_block(std::FILE* file, Slot (&slots)[PLAN_LIMIT]) {
  char block[PLAN_BLOCK_SIZE];
  const std::size_t got = std::fread(block, 1, sizeof block, file);
  if (got != sizeof block) return false;
  if (std::all_of(block, block + sizeof block, [](char c) { return c == '\0'; })) return false;
  for (int k = 0; k < PLAN_LIMIT; ++k) {
    const char* slot = block + k * PLAN_SLOT_SIZE;
    std::memcpy(slots[k].ident, slot, 5);
    slots[k].ident[5] = '\0';
    std::memcpy(slots[k].airway, slot + 5, 5);
    slots[k].airway[5] = '\0';
    // A stored zero byte would end the text early; it reads as a blank.
    for (char& c : slots[k].ident) if (c == '\0') c = ' ';
    for (char& c : slots[k].airway) if (c == '\0') c = ' ';
    slots[k].ident[5] = slots[k].airway[5] = '\0';
    trim("lr", slots[k].airway);
  }
  return true;
}

void show_unreadable(const char* source) {
  char text[SCREEN_COLS + 1];
  std::snprintf(text, sizeof text, "NO FLIGHT PLAN IN %s", source);
  clear_screen();
  show_centred(4, text);
  press_enter();
}

// The plan that was in memory before the reading began comes back.
PlanRead reject_plan(const char* name, const char* source, const FlightPlan& before) {
  char shown[6];
  std::memcpy(shown, name, 5);
  shown[5] = '\0';
  trim("lr", shown);
  char text[SCREEN_COLS + 1];
  std::snprintf(text, sizeof text, "%s REJECTED FROM FLIGHT PLAN", shown);
  clear_screen();
  show_centred(3, text);
  put_text(5, 10, "FLIGHT PLAN REJECTED", 'N');
  std::snprintf(text, sizeof text, "%s NOT LOADED", source);
  show_centred(7, text);
  press_enter();
  flight_plan = before;
  return PlanRead::rejected;
}

// Adds the stored fix at the end of the plan. A fix the database lacks is entered as
// "?????" when `missing` says so, without a position yet (place_unknown_fixes gives it
// one).
bool add_stored_fix(const char* ident, MissingFix missing) {
  int rows = 0;
  if (add_waypoint(ident, 0, rows, 0, flight_plan.count)) return true;
  if (missing == MissingFix::reject || flight_plan.count >= PLAN_LIMIT) return false;
  insert_unknown_fix(flight_plan.count, std::nan(""), std::nan(""), ident);
  return true;
}

// A stored fix the database lacks has no position: it stands where the entry before it
// stands (the first entry: the one after it), so the route runs past it unchanged.
void place_unknown_fixes() {
  FlightPlan& p = flight_plan;
  for (int pass = 0; pass < 2; ++pass) {
    for (int j = 0; j < p.count; ++j) {
      FlightPlanEntry& e = p.entries[j];
      if (!std::isnan(e.lat)) continue;
      const int from = pass == 0 ? j - 1 : j + 1;
      if (from < 0 || from >= p.count || std::isnan(p.entries[from].lat)) continue;
      e.lat = p.entries[from].lat;
      e.lon = p.entries[from].lon;
    }
  }
  for (int j = 0; j < p.count; ++j)
    if (std::isnan(p.entries[j].lat)) p.entries[j].lat = p.entries[j].lon = 0.0;
}

// A run of slots of one airway that goes out along it and back, as a plan built from two
// stretches of one airway does, turns at the stored fix whose neighbours in the run both
// lie on the same side of it in the airway file. Returns the slot it turns at, the first
// such slot of the run first..end, or end when it does not turn.
int turning_slot(const Slot (&slots)[PLAN_LIMIT], int first, int end, const char* airway) {
  if (end - first < 2) return end;
  long position[PLAN_LIMIT];
  for (int k = first; k <= end; ++k) position[k] = airway_fix_position(airway, slots[k].ident);
  int before = position[first] >= 0 ? first : -1;
  for (int t = first + 1; t < end; ++t) {
    if (position[t] < 0) continue;
    int after = t + 1;
    while (after <= end && position[after] < 0) ++after;
    if (before >= 0 && after <= end && position[before] != position[t] && position[after] != position[t] &&
        (position[before] < position[t]) == (position[after] < position[t]))
      return t;
    before = t;
  }
  return end;
}

// The leg from entry j - 1 to entry j leaves one airway for another (or for none): when
// the two are neighbours on the earlier airway, that leg is an airway leg too.
void link_junctions() {
  FlightPlan& p = flight_plan;
  for (int j = 1; j < p.count; ++j) {
    FlightPlanEntry& from = p.entries[j - 1];
    const FlightPlanEntry& to = p.entries[j];
    char airway[6];
    char next_airway[6];
    std::memcpy(airway, from.airway, sizeof airway);
    std::memcpy(next_airway, to.airway, sizeof next_airway);
    airway[5] = next_airway[5] = '\0';
    trim("lr", airway);
    trim("lr", next_airway);
    if (airway[0] == '\0') continue;
    // Inside a stretch the legs are linked already; a stretch entered slot by slot (see
    // MissingFix::mark) is linked here leg by leg, as far as its airway is still there.
    if (std::strcmp(airway, next_airway) == 0 &&
        (airway_leg(p, j - 1) || airway_fix_position(airway, from.ident) < 0))
      continue;
    const std::int16_t mea = expand_airway(airway, from.ident, to.ident, j, AirwayUse::segment_mea);
    from.mea = mea;
    if (mea != 0) set_ident(from.airway_next, to.ident);
  }
}

}  // namespace

void encode_flight_plan(char (&block)[PLAN_BLOCK_SIZE]) {
  std::memset(block, ' ', sizeof block);
  for (int k = 0; k < flight_plan.count && k < PLAN_LIMIT; ++k) {
    const FlightPlanEntry& e = flight_plan.entries[k];
    char ident[6];
    char airway[6];
    // A fix the database lacks keeps the name it was stored with.
    set_ident(ident, e.stored_ident[0] != '\0' ? e.stored_ident : e.ident);
    set_ident(airway, e.airway);
    std::memcpy(block + k * PLAN_SLOT_SIZE, ident, 5);
    std::memcpy(block + k * PLAN_SLOT_SIZE + 5, airway, 5);
  }
}

PlanRead load_flight_plan(std::FILE* file, const char* source, MissingFix missing) {
  Slot slots[PLAN_LIMIT];
  if (!read_block(file, slots)) {
    show_unreadable(source);
    return PlanRead::unreadable;
  }
  const FlightPlan before = flight_plan;
  FlightPlan& p = flight_plan;
  p.count = 0;
  int rows = 0;
  int k = 0;
  // The slot about to be read holds the fix the plan ends with already: the turn of a
  // run that goes out along an airway and back, which starts the stretch back.
  bool turned = false;
  while (k < PLAN_LIMIT) {
    clear_screen();
    put_text(0, 8, "Checking Flight Plan...", 'N');
    char ident[6];
    std::memcpy(ident, slots[k].ident, sizeof ident);
    if (trim("lr", ident) == 0) break;
    if (!turned && !add_stored_fix(ident, missing)) return reject_plan(ident, source, before);
    turned = false;
    const char* airway = slots[k].airway;
    const int first = k;
    ++k;
    if (airway[0] == '\0') continue;

    // A run of slots with the same airway is one stretch: its first and last fix are
    // added, the fixes between them come from the airway file. A blank ident ends the
    // plan, so it ends the run too.
    int end = first;
    while (end + 1 < PLAN_LIMIT && std::strcmp(slots[end + 1].airway, airway) == 0 &&
           !blank_ident(slots[end + 1].ident))
      ++end;
    if (end == first) {
      // A stretch without a fix between its ends that leaves at a junction: its fix
      // carries the airway, so that the junction is linked below.
      set_ident(p.entries[p.count - 1].airway, airway);
      continue;
    }
    const int last = turning_slot(slots, first, end, airway);
    turned = last < end;
    k = turned ? last : last + 1;
    const char* last_fix = slots[last].ident;
    if (!add_stored_fix(last_fix, missing)) return reject_plan(last_fix, source, before);
    const bool both_known = std::memcmp(p.entries[p.count - 2].ident, UNKNOWN_FIX, 5) != 0 &&
                            std::memcmp(p.entries[p.count - 1].ident, UNKNOWN_FIX, 5) != 0;
    if (both_known && expand_airway(airway, p.entries[p.count - 2].ident, p.entries[p.count - 1].ident,
                                    p.count - 1, AirwayUse::rebuild))
      continue;
    if (missing == MissingFix::reject) return reject_plan(airway, source, before);
    // The stretch cannot be rebuilt from the airway file: its fixes as stored, each
    // carrying the airway, linked leg by leg below.
    const int run_first = p.count - 2;
    for (int m = first + 1; m < last && p.count < PLAN_LIMIT; ++m)
      if (std::memcmp(slots[m].ident, UNKNOWN_FIX, 5) == 0 || !add_waypoint(slots[m].ident, 0, rows, 0, p.count - 1))
        insert_unknown_fix(p.count - 1, std::nan(""), std::nan(""), slots[m].ident);
    for (int j = run_first; j < p.count; ++j) {
      set_ident(p.entries[j].airway, airway);
      set_ident(p.entries[j].airway_next, "");
    }
  }
  place_unknown_fixes();
  link_junctions();
  compute_legs();
  return PlanRead::read;
}
