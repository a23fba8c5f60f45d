// The form field editor: the form's field list, drawing through pictures, the key loop
// and the commit of a field when the cursor leaves it.
#include "ui/form.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "ui/screen.h"

namespace {

namespace scan = pal::scan;

struct Field {
  int row;
  int label_col;
  std::string label;  // its last character decides the closing bracket
  int width;          // 1 to FIELD_MAX_WIDTH
  std::string char_class;
  std::string picture;
  int input_col;  // label_col + length of label
  char* value;    // the caller's buffer, at least width + 1 characters
  EnterCheck enter_check;
  KeyFilter key_filter;
  Validate validate;
};

// Only one form exists at a time.
struct Form {
  std::vector<Field> fields;
  bool running = false;
  int current = 0;
  int pos = 0;
  char edit[FIELD_MAX_WIDTH + 1] = {};
};

Form form;

// The key loop's answer for a key that does not end the form.
constexpr int KEEP_EDITING = 0;

[[noreturn]] void out_of_memory() {
  clear_screen();
  print_text("OUT OF MEMORY. press a key...");
  if (read_key() == 0) read_key();
  pal::dos_exit(1);
}

Field& current_field() { return form.fields[static_cast<std::size_t>(form.current)]; }
int field_count() { return static_cast<int>(form.fields.size()); }

int text_length(const char* text, int limit) {
  int length = 0;
  while (length < limit && text[length]) ++length;
  return length;
}

bool is_placeholder(char mask) { return mask == '@' || mask == '?'; }

int closing_bracket(const std::string& label) {
  const int last = static_cast<unsigned char>(label.back());
  switch (last) {
    case '>': return '<';
    case '[': return ']';
    case 175: return 174;
    default: return last;
  }
}

// Shows `text` in the field's value area, through the picture when there is one. Text
// shorter than the width shows as blanks.
void show_text(const Field& f, const char* text) {
  const int length = text_length(text, f.width);
  if (f.picture.empty()) {
    for (int i = 0; i < f.width; ++i)
      put_char(f.row, f.input_col + i, i < length ? static_cast<unsigned char>(text[i]) : ' ', 1, 'N');
    return;
  }
  int next = 0;  // the value character the next placeholder takes
  for (std::size_t i = 0; i < f.picture.size(); ++i) {
    const char mask = f.picture[i];
    int shown = static_cast<unsigned char>(mask);
    if (is_placeholder(mask)) {
      shown = (mask == '@' && next < length) ? static_cast<unsigned char>(text[next]) : ' ';
      ++next;
    }
    put_char(f.row, f.input_col + static_cast<int>(i), shown, 1, 'N');
  }
}

void draw_field(const Field& f) {
  put_text(f.row, f.label_col, f.label.c_str(), 'N');
  if (!f.label.empty()) {
    const int area = f.picture.empty() ? f.width : static_cast<int>(f.picture.size());
    put_char(f.row, f.input_col + area, closing_bracket(f.label), 1, 'N');
  }
  show_text(f, f.value);
}

struct CursorSpot {
  int col;
  bool blank_echo;  // typed characters show as blanks here
};

// Under the placeholder that shows value position `pos`; past the end of the picture, under
// its last placeholder.
CursorSpot cursor_spot(const Field& f, int pos) {
  if (f.picture.empty()) return {f.input_col + pos, false};
  int counted = 0;
  int last = 0;
  for (std::size_t i = 0; i < f.picture.size(); ++i) {
    if (!is_placeholder(f.picture[i])) continue;
    last = static_cast<int>(i);
    if (++counted == pos + 1) return {f.input_col + last, f.picture[i] == '?'};
  }
  return {f.input_col + last, true};
}

// The edit text always holds exactly `width` characters while the field is edited.
void pad_edit_text(int width) {
  const int length = text_length(form.edit, width);
  std::memset(form.edit + length, ' ', static_cast<std::size_t>(width - length));
  form.edit[width] = '\0';
}

void load_edit_text(const Field& f) {
  const int length = text_length(f.value, f.width);
  std::memcpy(form.edit, f.value, static_cast<std::size_t>(length));
  form.edit[length] = '\0';
  pad_edit_text(f.width);
}

// Enters field `index`, skipping fields whose enter check refuses. False when every
// field refuses: cycling on would never read another key, so the form ends instead.
bool enter_field(int index) {
  for (int tried = 0; tried < field_count(); ++tried) {
    form.current = index;
    Field& f = current_field();
    load_edit_text(f);
    if (!f.enter_check || f.enter_check(form.edit, index)) {
      pad_edit_text(f.width);
      show_text(f, form.edit);
      form.pos = 0;
      return true;
    }
    index = (index + 1) % field_count();
  }
  return false;
}

// Stores the edited text of the current field if its validation accepts it; otherwise
// the field goes back to its stored value and the pilot stays on it.
bool commit_field() {
  Field& f = current_field();
  form.edit[f.width] = '\0';
  trim("R", form.edit);
  if (f.validate && !f.validate(form.edit, form.current)) {
    load_edit_text(f);
    show_text(f, form.edit);
    form.pos = 0;
    return false;
  }
  const int length = text_length(form.edit, f.width);
  std::memcpy(f.value, form.edit, static_cast<std::size_t>(length));
  f.value[length] = '\0';
  show_text(f, f.value);
  return true;
}

// Leaves the current field for field `index` (which may be the same one, re-entered).
int move_to_field(int index) {
  if (!commit_field()) return KEEP_EDITING;
  return enter_field(index) ? KEEP_EDITING : 27;
}

// Ends the form with `result` if `keys` names the key and the field commits.
int end_with(bool named, int result) {
  return (named && commit_field()) ? result : KEEP_EDITING;
}

void delete_at(int pos) {
  const int width = current_field().width;
  std::memmove(form.edit + pos, form.edit + pos + 1, static_cast<std::size_t>(width - pos - 1));
  form.edit[width - 1] = ' ';
  show_text(current_field(), form.edit);
}

void store_char(int key) {
  const Field& f = current_field();
  if (key <= 0 || key > 255) return;
  const int ch = class_filter(f.char_class.c_str(), key);
  if (ch == 0) return;
  form.edit[form.pos] = static_cast<char>(ch);
  const CursorSpot spot = cursor_spot(f, form.pos);
  put_char(f.row, spot.col, spot.blank_echo ? ' ' : ch, 1, 'N');
  // On the last position the cursor stays, so the next key overwrites it.
  if (form.pos < f.width - 1) ++form.pos;
}

int function_key_number(int code) {
  if (code >= scan::F1 && code <= scan::F10) return code - scan::F1 + 1;
  if (code >= scan::SHIFT_F1 && code < scan::SHIFT_F1 + 10) return code - scan::SHIFT_F1 + 1;
  if (code >= scan::CTRL_F1 && code < scan::CTRL_F1 + 10) return code - scan::CTRL_F1 + 1;
  return 0;
}

class Prompt {
 public:
  explicit Prompt(const char* keys) : keys_(keys ? keys : "") {}
  bool names(const char* key) const { return std::strstr(keys_, key) != nullptr; }

 private:
  const char* keys_;
};

int next_field() { return (form.current + 1) % field_count(); }
int previous_field() { return (form.current + field_count() - 1) % field_count(); }

int enter_key(const Prompt& prompt) {
  if (form.current == field_count() - 1 && prompt.names("Cr")) return end_with(true, 13);
  return move_to_field(next_field());
}

int extended_key(int code, const Prompt& prompt) {
  const int width = current_field().width;
  switch (code) {
    case scan::DOWN: return move_to_field(next_field());
    case scan::UP:
    case scan::SHIFT_TAB: return move_to_field(previous_field());
    case scan::HOME:
    case scan::CTRL_HOME: form.pos = 0; return KEEP_EDITING;
    case scan::END: form.pos = width - 1; return KEEP_EDITING;
    case scan::LEFT:
    case scan::CTRL_LEFT: form.pos = form.pos > 0 ? form.pos - 1 : width - 1; return KEEP_EDITING;
    case scan::RIGHT:
    case scan::CTRL_RIGHT: form.pos = form.pos + 1 < width ? form.pos + 1 : 0; return KEEP_EDITING;
    case scan::DEL: delete_at(form.pos); return KEEP_EDITING;
    case scan::CTRL_END:
      std::memset(form.edit + form.pos, ' ', static_cast<std::size_t>(width - form.pos));
      show_text(current_field(), form.edit);
      return KEEP_EDITING;
    case scan::PGUP: return end_with(prompt.names("Pup"), 118);
    case scan::PGDN: return end_with(prompt.names("Pdn"), 81);
    default: break;
  }
  if (const int n = function_key_number(code)) {
    char name[4];
    std::snprintf(name, sizeof name, "F%d", n);
    return end_with(prompt.names(name), n);
  }
  return KEEP_EDITING;  // Ins, Ctrl-PgUp, Ctrl-PgDn and the rest
}

int ordinary_key(int key, const Prompt& prompt) {
  switch (key) {
    case 8:
    case 0x7F:
      if (form.pos > 0) delete_at(--form.pos);
      return KEEP_EDITING;
    case 13:
    case 10: return enter_key(prompt);
    case 9:
      // A field that does not validate keeps the pilot on it, whatever Tab would do.
      if (prompt.names("Tab")) return end_with(true, 9);
      return enter_key(prompt);
    case 27:
      // Back to the stored value, and to its first position as when the field was entered.
      load_edit_text(current_field());
      show_text(current_field(), form.edit);
      form.pos = 0;
      return prompt.names("Esc") ? 27 : KEEP_EDITING;
    default: store_char(key); return KEEP_EDITING;
  }
}

int edit_form(const Prompt& prompt) {
  if (!enter_field(0)) return 27;
  for (;;) {
    const Field& f = current_field();
    set_cursor(f.row, cursor_spot(f, form.pos).col);
    int key = read_key();
    int extended = 0;
    if (key == 0) {
      key = read_key();
      extended = 1;
    }
    if (f.key_filter) {
      key = f.key_filter(key, form.edit, form.pos, form.current, extended);
      pad_edit_text(f.width);
      if (key == 0) continue;
    }
    const int result = extended ? extended_key(key, prompt) : ordinary_key(key, prompt);
    if (result != KEEP_EDITING) return result;
  }
}

// Discards the form and hides the cursor however run_form is left.
struct FormSession {
  FormSession() { form.running = true; }
  ~FormSession() {
    std::vector<Field>().swap(form.fields);
    form.running = false;
    form.current = 0;
    form.pos = 0;
    show_cursor(0);
  }
  FormSession(const FormSession&) = delete;
  FormSession& operator=(const FormSession&) = delete;
};

}  // namespace

void add_field(int row, int col, const char* label, char* value, int width,
               const char* char_class, const char* picture, EnterCheck enter_check,
               KeyFilter key_filter, Validate validate) {
  if (!label) label = "";
  if (width > FIELD_MAX_WIDTH) width = FIELD_MAX_WIDTH;
  if (width < 1) width = 1;
  // The one place the editor meets a failing allocation; it ends the program here.
  try {
    form.fields.push_back(Field{row, col, label, width, char_class ? char_class : "",
                                picture ? picture : "", col + static_cast<int>(std::strlen(label)),
                                value, enter_check, key_filter, validate});
  } catch (const std::bad_alloc&) {
    out_of_memory();
  }
}

std::int16_t run_form(const char* keys) {
  if (form.fields.empty()) return -1;
  const FormSession session;
  const Prompt prompt(keys);
  for (const Field& f : form.fields) draw_field(f);
  if (prompt.names("NoRead")) return 27;
  show_cursor(1);
  return static_cast<std::int16_t>(edit_form(prompt));
}

void redisplay_field() {
  if (form.running) show_text(current_field(), form.edit);
}

void move_field_cursor(int pos) {
  if (!form.running) return;
  const int width = current_field().width;
  form.pos = pos < 0 ? 0 : (pos >= width ? width - 1 : pos);
}

int class_filter(const char* char_class, int key) {
  if (!char_class || !*char_class) return key;
  const std::string_view ranges(char_class);
  const bool upper = ranges.find(std::string_view{"A\x1DZ"}) != std::string_view::npos;
  const bool lower = ranges.find(std::string_view{"a\x1Dz"}) != std::string_view::npos;
  if (upper && !lower && key >= 'a' && key <= 'z') key -= 'a' - 'A';
  if (lower && !upper && key >= 'A' && key <= 'Z') key += 'a' - 'A';
  // Character codes compare as signed 8-bit values.
  const auto code = static_cast<signed char>(key);
  std::size_t i = 0;
  while (i < ranges.size()) {
    if (i + 2 < ranges.size() && ranges[i + 1] == CLASS_RANGE) {
      if (static_cast<signed char>(ranges[i]) <= code && code <= static_cast<signed char>(ranges[i + 2]))
        return key;
      i += 3;
    } else {
      // Not a range: a lone character stands for itself.
      if (static_cast<signed char>(ranges[i]) == code) return key;
      i += 1;
    }
    if (i < ranges.size() && ranges[i] == ' ') ++i;  // the blank between ranges
  }
  return 0;
}
