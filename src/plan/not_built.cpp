// The planning functions that are not built yet. Each returns at once, so that the
// editor can call them; the real function replaces its line here.
#include "plan/plan_editor.h"

// The plan view: until it is built F2 leaves the table as it is.
void show_plan_view() {}
