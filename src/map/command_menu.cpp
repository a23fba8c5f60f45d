// The command menu over the map: what can be typed next, after what has been typed.
#include <cstring>

#include "app/program_state.h"
#include "map/command_strip.h"
#include "map/declutter.h"
#include "map/map_mode.h"

namespace {

constexpr int MENU_LINES = 12;

struct CommandMenu {
  const char* typed;
  const char* lines[MENU_LINES];  // up to the first nullptr
};

constexpr const char* CDI_DASHES = "----------";
constexpr const char* REF_DASHES = "---------------";
constexpr const char* TURN_DASHES = "-------------";

const CommandMenu MENUS[] = {
    {"", {"AIRPLANE SYM", "CDI", "DECLUTTER", "INFO WP", "MENU", "NEAREST", "REFLINE", "SCALE", "VNAV",
          "TRACK LINE", "WARNING TIME"}},
    {"C", {"CDI", "--------", "DIRECT", "FROM", "RADIAL", "SEQUENCE", "TO"}},
    {"D", {"DECLUTTER", "---------", "AIRPORT", "COMPASS", "FLT PLAN", "NDB", "SUA", "TARGET", "VOR",
           "OR PRESS ENTER", "FOR DEFAULTS"}},
    {"H", {"ENTER HEADING"}},
    {"I", {"INFO WP", "--------------", "ENTER IDENT", "OR PRESS ENTER", "FOR INFO PAGE"}},
    {"K", {"ENTER KNOTS"}},
    {"N", {"NEAREST", "-------", "PRESS ENTER", "OR MIN RUNWAY FEET", "H ADDS HELIPORTS", "W ADDS SEAPLANE",
           "  BASES"}},
    {"R", {"REF LINE", "--------", "APPROACH", "CIRCLE", "HOLD", "ILS", "LINE", "RUNWAY", "Y-AIRWAY"}},
    {"S", {"ENTER SCALE", "OR PRESS ENTER", "TO RESUME AUTO", "SCALING"}},
    {"T", {"TRACK LINE", "-------------", "ENTER HEADING", "OR", "H FOR CURRENT", "  HEADING", "R FOR RIGHT",
           "  INCREMENT", "L FOR LEFT", "  INCREMENT"}},
    {"V", {"VNAV", "-------", "CLIMB", "DESCENT"}},
    {"W", {"WARNING TIME", "------------", "ENTER MINUTES", "0 TO 10, 0 = OFF"}},  // ours
    {"CD", {"CDI DIRECT", CDI_DASHES, "ENTER IDENT"}},
    {"CF", {"CDI FROM", CDI_DASHES, "ENTER IDENT", "OR PRESS ENTER", "FOR INFO PAGE"}},
    {"CR", {"CDI RADIAL", CDI_DASHES, "ENTER IDENT", "OR PRESS ENTER", "FOR INFO PAGE"}},
    {"CT", {"CDI TO", CDI_DASHES, "ENTER IDENT", "OR PRESS ENTER", "FOR INFO PAGE"}},
    {"RA", {"REFLINE APPR", REF_DASHES, "ENTER IDENT"}},
    {"RC", {"REFLINE CIRCLE", REF_DASHES, "ENTER IDENT"}},
    {"RH", {"REFLINE HOLD", REF_DASHES, "ENTER IDENT"}},
    {"RI", {"REFLINE ILS/LOC", REF_DASHES, "ENTER IDENT"}},
    {"RL", {"REFLINE LINE", REF_DASHES, "ENTER IDENT"}},
    {"RR", {"REFLINE RUNWAY", REF_DASHES, "ENTER IDENT"}},
    {"RY", {"REFLINE AIRWAY", REF_DASHES, "ENTER IDENT"}},
    {"TR", {"TRACK TURN R", TURN_DASHES, "ENTER DEGREES"}},
    {"TL", {"TRACK TURN L", TURN_DASHES, "ENTER DEGREES"}},
    {"VC", {"VNAV CLIMB", TURN_DASHES, "ENTER IDENT"}},
    {"VD", {"VNAV DESCENT", TURN_DASHES, "ENTER IDENT"}},
};

// C, R or V with a letter of none of their menus keeps line 1 and shows the rest of this
// menu of the family.
const char* const FAMILY_OF_UNLISTED[] = {"CF", "RA", "VC"};

const CommandMenu* find_menu(const char* typed) {
  for (const CommandMenu& menu : MENUS)
    if (std::strcmp(menu.typed, typed) == 0) return &menu;
  return nullptr;
}

// Lines from `first` (1-based) on.
void show_lines(const CommandMenu& menu, int first) {
  popup_window(-1, "");
  int line = first;
  for (int k = first - 1; k < MENU_LINES && menu.lines[k]; ++k) popup_window(line++, menu.lines[k]);
  if (menu.typed[0] == '\0' && op_mode == DEMO) {
    popup_window(line++, "HEADING");
    popup_window(line, "KNOTS");
  }
}

}  // namespace

void draw_command_menu() {
  if (prompt_type == PROMPT_SELECT_WP || !declutter_on(declutter_bit::MENU)) return;
  const CommandStrip& strip = command_strip;
  if (strip.cmd_len > 2 || strip.cmd_len < 0) return;
  char typed[3] = {};
  std::memcpy(typed, strip.cmd_text, static_cast<std::size_t>(strip.cmd_len));
  if (const CommandMenu* menu = find_menu(typed)) {
    show_lines(*menu, 1);
    return;
  }
  if (strip.cmd_len != 2 || std::strcmp(typed, "CS") == 0) return;
  for (const char* family : FAMILY_OF_UNLISTED)
    if (typed[0] == family[0]) show_lines(*find_menu(family), 2);
}
