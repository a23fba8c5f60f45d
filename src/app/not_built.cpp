// The setup screens that are not built yet; each returns at once.
#include "app/setup_screens.h"

void choose_nav_interface() {}
void airplane_symbol_screen() {}
void cdi_screen() {}
void declutter_screen() {}
void scale_options_screen() {}
void other_map_options_screen() {}
