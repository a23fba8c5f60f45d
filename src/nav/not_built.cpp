// The navigation functions that are not built yet; each returns at once.
#include "nav/nav_state.h"

void nav_update() {}
