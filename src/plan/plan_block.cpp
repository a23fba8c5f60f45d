// The stored plan: 20 slots of ident and airway name, at offset 45 of CRV.MAP and as the
// whole of a *.FPM file. Only names are stored; everything else is rebuilt from the
// databases when the block is read.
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

// Slots the data does not hold read as blanks, which end the plan.
void read_block(std::FILE* file, Slot (&slots)[PLAN_LIMIT]) {
  char block[PLAN_BLOCK_SIZE];
  std::memset(block, ' ', sizeof block);
  const std::size_t got = std::fread(block, 1, sizeof block, file);
  // A partial last slot counts as blank.
  std::memset(block + got / PLAN_SLOT_SIZE * PLAN_SLOT_SIZE, ' ',
              sizeof block - got / PLAN_SLOT_SIZE * PLAN_SLOT_SIZE);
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
}

void reject_plan(const char* name) {
  char shown[6];
  std::memcpy(shown, name, 5);
  shown[5] = '\0';
  trim("lr", shown);
  char text[40];
  std::snprintf(text, sizeof text, "%s REJECTED FROM FLIGHT PLAN", shown);
  clear_screen();
  put_text(3, (SCREEN_COLS - static_cast<int>(std::strlen(text))) / 2, text, 'N');
  put_text(5, 10, "FLIGHT PLAN REJECTED", 'N');
  press_enter();
  flight_plan.count = 0;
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
    if (airway[0] == '\0' || std::strcmp(airway, next_airway) == 0) continue;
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
    set_ident(ident, e.ident);
    set_ident(airway, e.airway);
    std::memcpy(block + k * PLAN_SLOT_SIZE, ident, 5);
    std::memcpy(block + k * PLAN_SLOT_SIZE + 5, airway, 5);
  }
}

void load_flight_plan(std::FILE* file) {
  FlightPlan& p = flight_plan;
  p.count = 0;
  Slot slots[PLAN_LIMIT];
  read_block(file, slots);
  int rows = 0;
  int k = 0;
  while (k < PLAN_LIMIT) {
    clear_screen();
    put_text(0, 8, "Checking Flight Plan...", 'N');
    char ident[6];
    std::memcpy(ident, slots[k].ident, sizeof ident);
    if (trim("lr", ident) == 0) break;
    if (!add_waypoint(ident, 0, rows, 0, p.count)) return reject_plan(ident);
    const char* airway = slots[k].airway;
    ++k;
    if (airway[0] == '\0') continue;

    // A run of slots with the same airway is one stretch: its first and last fix are
    // added, the fixes between them come from the airway file. A blank ident ends the
    // plan, so it ends the run too.
    const char* last_fix = nullptr;
    while (k < PLAN_LIMIT && std::strcmp(slots[k].airway, airway) == 0 &&
           !blank_ident(slots[k].ident)) {
      last_fix = slots[k].ident;
      ++k;
    }
    if (!last_fix) continue;
    if (!add_waypoint(last_fix, 0, rows, 0, p.count)) return reject_plan(last_fix);
    if (!expand_airway(airway, p.entries[p.count - 2].ident, p.entries[p.count - 1].ident,
                       p.count - 1, AirwayUse::insert))
      return reject_plan(airway);
  }
  link_junctions();
  compute_legs();
}
