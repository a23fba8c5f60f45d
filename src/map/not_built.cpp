// The map-mode functions that are not built yet; each returns at once.
#include "map/command_interpreter.h"
#include "map/command_strip.h"
#include "map/ref_line.h"

void draw_ref_line(int, int, double, double, double) {}
// Only Esc is understood: it leaves map mode.
int run_command() {
  command_strip.cmd_ok = 0;
  return command_strip.cmd_text[0] == 27 ? 27 : 0;
}
