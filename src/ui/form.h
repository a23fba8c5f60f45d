// The form field editor: a screen declares its fields with add_field, then run_form lets
// the pilot move between them and edit them, and returns the key that ended the form.
// Values are edited in place in the caller's buffers.
//
// While a form runs, the edit text that callbacks see holds exactly the field's width in
// characters (blank padded), so a key filter may take strlen(edit_text) as the width.
#pragma once
#include <cstdint>

// Sees every key before the editor acts on it. `extended` is 1 for a key that arrived as
// 0 and a scan code (then `key` is the scan code). Returns 0 to drop the key, or the key
// the editor acts on instead.
using KeyFilter = int (*)(int key, char* edit_text, int pos, int field_index, int extended);
// Called before a field is edited; 0 skips the field. It may rewrite the edit text.
using EnterCheck = int (*)(char* edit_text, int field_index);
// Decides whether the edited text may be stored; it may rewrite the text (at most the
// field's width is stored; the text has room for 81 characters).
using Validate = int (*)(char* text, int field_index);

// The separator between the low and the high character of a character-class range.
constexpr char CLASS_RANGE = '\x1D';
// A field shows at most this many characters.
constexpr int FIELD_MAX_WIDTH = 80;

// Appends a field to the current form. `label`, `char_class` and `picture` are copied;
// `value` is the caller's buffer of at least width + 1 characters, edited in place.
// nullptr for a text means empty. Out of memory ends the program with status 1.
void add_field(int row, int col, const char* label, char* value, int width,
               const char* char_class, const char* picture, EnterCheck enter_check,
               KeyFilter key_filter, Validate validate);

// Results: FORM_ENTER, FORM_ESC (also "NoRead"), FORM_TAB, 1..10 the function keys,
// FORM_PGUP, FORM_PGDN, FORM_NO_FIELDS. The form is discarded when it returns.
std::int16_t run_form(const char* keys);
constexpr std::int16_t FORM_ENTER = 13, FORM_ESC = 27, FORM_TAB = 9, FORM_PGUP = 118, FORM_PGDN = 81,
                       FORM_NO_FIELDS = -1;

// For callbacks while a form runs (no effect otherwise):
// redisplays the current field's edit text,
void redisplay_field();
// and moves the editing position of the current field (0 to width - 1).
void move_field_cursor(int pos);

// The character class applied to a typed key: the key after case folding, or 0 when the
// class refuses it. An empty class (or nullptr) accepts every key unchanged.
int class_filter(const char* char_class, int key);

// Standard callbacks.
int clear_on_first_key(int key, char* edit_text, int pos, int field_index, int extended);
int upper_first_key(int key, char* edit_text, int pos, int field_index, int extended);
int coordinate_keys(int key, char* edit_text, int pos, int field_index, int extended);
int time_keys(int key, char* edit_text, int pos, int field_index, int extended);
int valid_course(char* text, int field_index);
int trimmed_valid(char* text, int field_index);
// `text` must have room for 5 characters: an accepted time is rewritten as hhmm.
int valid_time(char* text, int field_index);
