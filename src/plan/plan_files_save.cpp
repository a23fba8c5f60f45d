// The SAVE FLIGHT PLAN screen: the current plan, whatever its size, under a name the
// pilot types, with a question before an existing file is replaced.
#include <cstdio>
#include <cstring>

#include "plan/plan_files.h"
#include "plan/plan_screens.h"
#include "platform/files.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

constexpr int MESSAGE_ROW = 8;
// Letters are upper-cased as they are typed.
const char PLAN_NAME_CHARS[] = {'0', CLASS_RANGE, '9', ' ', 'A', CLASS_RANGE, 'Z', ' ',
                                '-', CLASS_RANGE, '-', '\0'};
const char YES_NO[] = {'Y', CLASS_RANGE, 'Y', ' ', 'y', CLASS_RANGE, 'y', ' ',
                       'N', CLASS_RANGE, 'N', ' ', 'n', CLASS_RANGE, 'n', '\0'};

// The field lets only allowed characters be typed, but moving the cursor over blanks can
// leave a gap inside the name ("AB CD"), which is no file name: such a name is refused
// and the pilot stays on the field.
int valid_plan_name(char* text, int) {
  put_char(MESSAGE_ROW, 0, ' ', SCREEN_COLS, 'N');
  if (trim("lr", text) == 0 || plan_name_ok(text)) return 1;
  show_centred(MESSAGE_ROW, "Name: A-Z, 0-9 and - only");
  return 0;
}

// 1 when the existing file may be replaced.
int overwrite_wanted() {
  char answer[2] = "Y";
  add_field(6, 6, "Overwrite existing file? [", answer, 1, YES_NO, nullptr, nullptr, nullptr,
            nullptr);
  if (run_form("Cr Esc F1") == FORM_ESC) return 0;
  return answer[0] != 'N' && answer[0] != 'n';
}

}  // namespace

void save_plan_file() {
  clear_screen();
  show_title("SAVE FLIGHT PLAN");
  char name[PLAN_NAME_MAX + 1] = "";
  add_field(4, 12, "Name [", name, PLAN_NAME_MAX, PLAN_NAME_CHARS, nullptr, nullptr,
            clear_on_first_key, valid_plan_name);
  if (run_form("Cr Esc F1") == FORM_ESC) return;
  if (trim("lr", name) == 0 || !plan_name_ok(name)) return;

  char file_name[PLAN_NAME_MAX + 5];
  std::snprintf(file_name, sizeof file_name, "%s.FPM", name);
  if (pal::dos_exists(file_name) && !overwrite_wanted()) return;

  // The plan in memory is only read here, so a failed write leaves it as it was; the
  // earlier file of the name stays whole too.
  if (!write_plan_file(file_name)) {
    char text[SCREEN_COLS + 1];
    std::snprintf(text, sizeof text, "%s NOT SAVED", file_name);
    show_centred(MESSAGE_ROW, text);
    show_centred(MESSAGE_ROW + 1, "Card full or write-protected");
    press_enter();
  }
}
