// The navigation functions that are not built yet; each returns at once.
#include "nav/nav_state.h"
#include "nav/targets.h"

void set_active_leg(std::int16_t) {}
void nav_update() {}
