// The one-letter choice every menu screen waits for.
#pragma once

// Whether the clock line runs at row 0 column 16 while a menu waits.
enum class MenuClock { hidden, shown };

// Waits for a key and returns it in upper case when it is one of `keys`, or 27 for Esc.
int menu_choice(const char* keys, MenuClock clock);
