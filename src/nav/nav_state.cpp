#include "nav/nav_state.h"

NavState nav_state{};
