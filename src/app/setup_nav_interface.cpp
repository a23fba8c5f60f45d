// Setup: the nav interface, which reprograms the port at once.
#include "app/main_menu.h"
#include "app/settings.h"
#include "app/setup_screens.h"
#include "link/serial.h"
#include "nav/nav_update.h"
#include "ui/screen.h"

void choose_nav_interface() {
  clear_screen();
  show_title("Choose Nav Interface");
  put_text(3, 11, "1. NMEA 0183 GPS-1", 'N');
  put_text(4, 11, "2. NMEA 0183 GPS-2", 'N');
  put_text(5, 11, "3. NMEA 0183 LOR-1", 'N');
  put_text(6, 11, "4. NMEA 0183 LOR-2", 'N');
  // APOLLO ("5") is not offered; it is used when CRV.MAP holds it.
  const int key = menu_choice("1234", 0);
  if (key == 27) return;
  settings.nav_interface = static_cast<char>(key);
  write_setting_text(settings_offset::NAV_INTERFACE, 1, "%c", settings.nav_interface);
  serial_configure();
  empty_position_history();
}
