// The navigation functions that are not built yet; each returns at once.
#include "nav/nav_state.h"
#include "nav/nav_update.h"

void find_nearest_airport() {}

