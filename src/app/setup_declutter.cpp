// Setup: the declutter defaults, the map layers shown when map mode starts. Bits 2 and 13
// to 15 have no field and keep their values.
#include "app/settings.h"
#include "app/setup_forms.h"
#include "app/setup_screens.h"
#include "ui/screen.h"

namespace {

struct DeclutterField {
  int row;
  int col;
  const char* label;
  int bit;
};

// Every label ends at column 26.
constexpr DeclutterField FIELDS[] = {
    {3, 17, "Airport [", 0},        {4, 11, "Airport Ident [", 1}, {5, 21, "VOR [", 5},
    {6, 15, "VOR Ident [", 6},      {7, 21, "NDB [", 3},           {8, 15, "NDB Ident [", 4},
    {9, 17, "Compass [", 11},       {10, 21, "SUA [", 8},          {11, 13, "Flight Plan [", 7},
    {12, 13, "Target Only [", 12},  {13, 10, "A/C Clock Bars [", 10}, {14, 20, "Menu [", 9},
};

constexpr int BITS = 16;

}  // namespace

void declutter_screen() {
  clear_screen();
  show_title("DECLUTTER DEFAULTS");
  char texts[BITS][2];
  for (int bit = 0; bit < BITS; ++bit) {
    texts[bit][0] = (settings.declutter >> bit) & 1 ? 'Y' : 'N';
    texts[bit][1] = '\0';
  }
  for (const DeclutterField& f : FIELDS)
    add_field(f.row, f.col, f.label, texts[f.bit], 1, SETUP_YES_NO, nullptr, nullptr, nullptr, nullptr);
  if (run_form(SETUP_KEYS) != FORM_ENTER) return;
  std::uint16_t declutter = 0;
  for (int bit = 0; bit < BITS; ++bit)
    if (texts[bit][0] == 'Y' || texts[bit][0] == 'y') declutter = static_cast<std::uint16_t>(declutter | (1u << bit));
  settings.declutter = declutter;
  write_declutter(declutter);
}
