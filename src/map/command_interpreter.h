// The command interpreter of the map-mode command strip.
#pragma once

// Runs the command on the strip: 27 leaves map mode, 1 redraws the map at once, else 0.
int run_command();
