// The graphics test card: every primitive on one screen of this machine's geometry, so
// that a person can look at them in any front-end before map mode exists.
#pragma once

// Draws the card into the frame image (the clip window is left at the full screen).
void draw_test_card();
// Sets the graphics mode, presents the card and waits for a key.
void show_test_card();
