// The navigation functions that are not built yet; each returns at once.
#include "nav/targets.h"

void set_active_leg(std::int16_t) {}
