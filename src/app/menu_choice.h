// The one-letter choice every menu screen waits for.
#pragma once

// Waits for a key and returns it in upper case when it is one of `keys`, or 27 for Esc.
// With show_clock set the clock line runs at row 0 column 16 meanwhile.
int menu_choice(const char* keys, int show_clock);
