#include "plan/flight_plan.h"

#include <cstring>
#include <utility>

#include "db/facility_types.h"
#include "plan/ident_text.h"

FlightPlan flight_plan{};

void reset_plan_state() { flight_plan = FlightPlan{}; }

namespace {

void remove_at(int index) {
  FlightPlan& p = flight_plan;
  for (int k = index; k + 1 < p.count; ++k) p.entries[k] = p.entries[k + 1];
  --p.count;
}

void clear_leg(FlightPlanEntry& e) {
  e.leg_dist = e.leg_course = e.leg_ground_speed = e.leg_heading = e.leg_time = 0.0;
  e.cum_dist = e.cum_time = 0.0;
}

}  // namespace

void insert_slot(int index) {
  FlightPlan& p = flight_plan;
  // A full plan or an index outside it would write past the entries.
  if (p.count >= PLAN_LIMIT || index < 0 || index > p.count) return;
  for (int k = p.count; k > index; --k) p.entries[k] = p.entries[k - 1];
  if (index > 0) clear_leg(p.entries[index - 1]);
  FlightPlanEntry& e = p.entries[index];
  e.ident[0] = '\0';
  e.airway[0] = '\0';
  e.stored_ident[0] = '\0';
  e.mea = 0;
  e.gap = 0;
  ++p.count;
}

void delete_entry(int index) {
  FlightPlan& p = flight_plan;
  if (index < 0 || index >= p.count) return;
  char name[6];
  set_ident(name, p.entries[index].airway);
  remove_at(index);
  if (blank_ident(name)) return;
  // The whole airway goes, its entry and exit fixes included.
  for (int k = 0; k < p.count;) {
    if (p.entries[k].airway[0] != '\0' && std::memcmp(p.entries[k].airway, name, 5) == 0)
      remove_at(k);
    else
      ++k;
  }
}

void insert_unknown_fix(int index, double lat, double lon, const char* stored_ident) {
  FlightPlan& p = flight_plan;
  const int count_before = p.count;
  insert_slot(index);
  if (p.count == count_before) return;
  FlightPlanEntry& e = p.entries[index];
  set_ident(e.ident, UNKNOWN_FIX);
  if (stored_ident[0] != '\0' && std::strncmp(stored_ident, UNKNOWN_FIX, 5) != 0) set_ident(e.stored_ident, stored_ident);
  set_ident(e.airway_next, "");
  e.lat = lat;
  e.lon = lon;
  e.mag_var = 0;
  e.type = FAC_INTERSECTION_FIRST;
  e.wp_index = 0;
}

namespace {

// The leg from an entry to the next as an airway leg: its airway, MEA and gap mark.
struct AirwayLeg {
  bool on_airway = false;
  char airway[6];
  std::int16_t mea = 0;
  std::uint8_t gap = 0;
};

}  // namespace

bool airway_leg(const FlightPlan& p, int i) {
  return i + 1 < p.count && std::memcmp(p.entries[i].airway_next, p.entries[i + 1].ident, 5) == 0;
}

void reverse_plan() {
  FlightPlan& p = flight_plan;
  const int n = p.count;
  AirwayLeg legs[PLAN_LIMIT];
  for (int k = 0; k + 1 < n; ++k) {
    const FlightPlanEntry& e = p.entries[k];
    legs[k].on_airway = !blank_ident(e.airway) && airway_leg(p, k);
    set_ident(legs[k].airway, e.airway);
    legs[k].mea = e.mea;
    legs[k].gap = e.gap;
  }
  for (int i = 0; n - 1 - i > i; ++i) std::swap(p.entries[i], p.entries[n - 1 - i]);
  if (n < 2) return;
  // Leg i of the reversed plan is leg n - 2 - i flown the other way.
  for (int i = 0; i < n; ++i) {
    FlightPlanEntry& e = p.entries[i];
    const AirwayLeg* leaving = i + 1 < n && legs[n - 2 - i].on_airway ? &legs[n - 2 - i] : nullptr;
    const AirwayLeg* arriving = i > 0 && legs[n - 1 - i].on_airway ? &legs[n - 1 - i] : nullptr;
    if (leaving) {
      set_ident(e.airway, leaving->airway);
      set_ident(e.airway_next, p.entries[i + 1].ident);
      e.mea = leaving->mea;
      e.gap = leaving->gap;
      continue;
    }
    if (arriving)
      set_ident(e.airway, arriving->airway);
    else
      e.airway[0] = '\0';
    set_ident(e.airway_next, "");
    e.mea = 0;
    e.gap = 0;
  }
}
