// The nearest airports (the map command N): the nine nearest to the aircraft in the
// popup window, kept current every frame while it is shown; a digit sets the CDI direct
// to one as CD does, Esc takes the list away.
#pragma once

// N, N<feet>, with H (heliports too) and W (seaplane bases too) before the number: NH,
// NW, NHW2500. Shows the list and waits for the choice on "SELECT WP:"; run again with
// the choice, sets the CDI direct to the chosen airport.
int command_nearest(const char* t);

// Rewrites the popup window's lines from the aircraft's present position while the list
// is shown; does nothing otherwise. The map cycle calls it before it draws the window.
void refresh_nearest_list();

// The most airports a list holds: one digit chooses each.
constexpr int NEAREST_MAX = 9;
