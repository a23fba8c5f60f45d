// Setup: the nav interface, which reprograms the port at once.
#include "app/menu_choice.h"
#include "app/settings.h"
#include "app/setup_screens.h"
#include "link/serial.h"
#include "nav/nav_update.h"
#include "ui/screen.h"

void choose_nav_interface() {
  static constexpr MenuItem ITEMS[] = {{3, "1. NMEA 0183 GPS-1"}, {4, "2. NMEA 0183 GPS-2"},
                                       {5, "3. NMEA 0183 LOR-1"}, {6, "4. NMEA 0183 LOR-2"}};
  draw_menu("Choose Nav Interface", 11, ITEMS);
  // APOLLO ("5") is not offered; it is used when CRV.MAP holds it.
  const int key = menu_choice("1234", 0);
  if (key == 27) return;
  settings.nav_interface = static_cast<char>(key);
  write_setting_text(settings_offset::NAV_INTERFACE, 1, "%c", settings.nav_interface);
  serial_configure();
  empty_position_history();
}
