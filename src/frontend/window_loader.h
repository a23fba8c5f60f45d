// The window front-end, loaded at run time: the programs do not need SDL2 to start, and
// where it or a display is missing they say so in one line and run in the terminal.
#pragma once
#include <memory>
#include <string>

#include "frontend/sdl/sdl_module.h"
#include "platform/host.h"

// A display is there to open a window on (X11 or Wayland).
bool display_present();
// The window front-end; nullptr with `error` saying why when its module or SDL2 cannot be
// loaded or no window can be opened.
std::unique_ptr<pal::Host> make_window_host(const WindowOptions& options, std::string& error);
