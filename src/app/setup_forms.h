// What the setup screens share: their character classes and the Y/N answers they edit.
#pragma once
#include "ui/form.h"

inline constexpr char SETUP_YES_NO[] = {'y', CLASS_RANGE, 'y', ' ', 'Y', CLASS_RANGE, 'Y', ' ',
                                        'n', CLASS_RANGE, 'n', ' ', 'N', CLASS_RANGE, 'N', '\0'};
inline constexpr char SETUP_DIGITS[] = {'0', CLASS_RANGE, '9', '\0'};

// The prompt of every setup form: only Enter saves, Esc leaves without writing.
inline constexpr const char* SETUP_KEYS = "Cr Esc F1";

// A one-character answer as a form value.
struct Answer {
  char text[2];
  explicit Answer(char c) : text{c, '\0'} {}
  // The answer in upper case; an emptied one counts as `when_empty`.
  char upper(char when_empty) const {
    const char c = text[0];
    if (!c || c == ' ') return when_empty;
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
};
