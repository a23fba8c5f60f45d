// Idents and airway names as the plan holds them: exactly 5 characters, blank padded,
// followed by a NUL.
#pragma once

// Copies at most 5 characters of text (up to its NUL) and pads them with blanks.
inline void set_ident(char (&field)[6], const char* text) {
  int k = 0;
  for (; k < 5 && text[k] != '\0'; ++k) field[k] = text[k];
  for (; k < 5; ++k) field[k] = ' ';
  field[5] = '\0';
}

// True when the text has nothing but blanks in its first 5 characters.
inline bool blank_ident(const char* text) {
  for (int k = 0; k < 5 && text[k] != '\0'; ++k)
    if (text[k] != ' ') return false;
  return true;
}
