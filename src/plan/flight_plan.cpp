#include "plan/flight_plan.h"

FlightPlan flight_plan{};
