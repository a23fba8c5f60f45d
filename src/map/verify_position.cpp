// The operation-mode menu's Nav Connection: the receiver's fixes shown as they come,
// until the pilot presses Esc.
#include "app/program_state.h"
#include "link/nav_fix.h"
#include "link/serial.h"
#include "link/waiting_screen.h"
#include "map/command_strip.h"
#include "map/keyboard_handler.h"
#include "map/map_mode.h"
#include "nav/nav_state.h"
#include "ui/screen.h"

namespace {

// A line typed and entered here would leave a command pending, and the handler ignores
// every key, Esc included, while one is: this screen takes no commands, so a pending one
// is dropped before each key.
void verification_key(std::uint8_t scan_code) {
  command_strip.cmd_ok = 0;
  keyboard_isr(scan_code);
}

}  // namespace

void verify_position_screen() {
  clear_screen();
  op_mode = NAV;
  show_title("VERIFY POSITION THEN PRESS KEY");
  hook_keyboard_with(verification_key);
  // Hooked for the whole screen, as in map mode: a port started for each fix would lose
  // the bytes of the next one that came with it.
  serial_start();
  abort_request = false;
  while (!abort_request) {
    NavFix fix{};
    fix.fix_time = nav_state.fix_time;
    get_nav_fix(fix);
    nav_state.fix_time = fix.fix_time;
    if (abort_request) break;
    put_text(2, 1, "                   ", 'N');  // the waiting message
    clear_source_problem();
    put_text(3, 15, fix.lat_text, 'N');
    put_text(5, 15, fix.lon_text, 'N');
    put_text(7, 15, fix.magvar_text, 'N');
  }
  unhook_keyboard();
  serial_stop();
}
