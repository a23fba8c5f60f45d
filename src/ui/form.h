// The form field editor: a screen declares its fields with add_field, then run_form lets
// the pilot move between them and edit them, and returns the key that ended the form.
// Values are edited in place in the caller's buffers.
#pragma once
#include <cstdint>

// Sees every key before the editor acts on it. `extended` is 1 for a key that arrived as
// 0 and a scan code (then `key` is the scan code). Returns 0 to drop the key, or the key
// the editor acts on instead.
using KeyFilter = int (*)(int key, char* edit_text, int pos, int field_index, int extended);
// Called before a field is edited; 0 skips the field.
using EnterCheck = int (*)(char* edit_text, int field_index);
// Decides whether the edited text may be stored; it may rewrite the text.
using Validate = int (*)(char* text, int field_index);

// The separator between the low and the high character of a character-class range.
constexpr char CLASS_RANGE = '\x1D';

void add_field(int row, int col, const char* label, char* value, int width,
               const char* char_class, const char* picture, EnterCheck enter_check,
               KeyFilter key_filter, Validate validate);

// Results: 13 Enter, 27 Esc (or "NoRead"), 9 Tab, 1..10 function keys, 118 PgUp,
// 81 PgDn, -1 a form without fields.
std::int16_t run_form(const char* keys);

// Redisplays the current field's edit text (for key filters that change it).
void redisplay_field();

// Standard callbacks.
int clear_on_first_key(int key, char* edit_text, int pos, int field_index, int extended);
int upper_first_key(int key, char* edit_text, int pos, int field_index, int extended);
int coordinate_keys(int key, char* edit_text, int pos, int field_index, int extended);
int time_keys(int key, char* edit_text, int pos, int field_index, int extended);
int valid_course(char* text, int field_index);
int trimmed_valid(char* text, int field_index);
int valid_time(char* text, int field_index);
