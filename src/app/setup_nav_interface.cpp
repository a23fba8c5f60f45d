// Setup: the nav interface, which reprograms the port at once.
#include <span>

#include "app/menu_choice.h"
#include "app/settings.h"
#include "app/setup_screens.h"
#include "link/nav_interfaces.h"
#include "link/serial.h"
#include "nav/nav_update.h"
#include "ui/screen.h"

void choose_nav_interface() {
  // The interfaces Setup offers, from row 3 down; their codes are the keys.
  MenuItem items[NAV_INTERFACE_COUNT];
  char keys[NAV_INTERFACE_COUNT + 1] = {};
  int offered = 0;
  for (const NavInterface& nav : NAV_INTERFACES) {
    if (!nav.setup_text) continue;
    items[offered] = {3 + offered, nav.setup_text};
    keys[offered++] = nav.code;
  }
  draw_menu("Choose Nav Interface", 11, std::span(items, static_cast<std::size_t>(offered)));
  const int key = menu_choice(keys, MenuClock::hidden);
  if (key == 27) return;
  settings.nav_interface = static_cast<char>(key);
  write_setting_text(settings_offset::NAV_INTERFACE, 1, "%c", settings.nav_interface);
  serial_configure();
  empty_position_history();
}
