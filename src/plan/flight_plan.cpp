#include "plan/flight_plan.h"

#include <cstring>
#include <utility>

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

void reverse_plan() {
  FlightPlan& p = flight_plan;
  for (int i = 0; p.count - 1 - i > i; ++i) std::swap(p.entries[i], p.entries[p.count - 1 - i]);
}
