// The flight plan editor and its view of the whole plan.
#pragma once

// Runs the editor on the plan until the pilot leaves it; the changes are kept.
void run_plan_editor();
// The whole plan drawn on the graphics screen until a key is pressed (two entries at
// least); every map setting it changes is restored.
void show_plan_view();
