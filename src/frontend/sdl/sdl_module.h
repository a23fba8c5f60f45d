// The one entry point of the window front-end's module, which the programs look up with
// dlopen/dlsym when they start in a window.
#pragma once
#include <string>

#include "platform/host.h"

// What the command line asks of the window.
struct WindowOptions {
  std::string palette;  // a palette's name; empty: the one the window's settings keep
};

// A host showing the palmtop in a new window, owned by the caller; nullptr with `error`
// set when no window can be opened.
extern "C" pal::Host* corvane_sdl_host_create(const WindowOptions* options, std::string* error);
using SdlHostCreate = pal::Host* (*)(const WindowOptions* options, std::string* error);
constexpr const char* SDL_HOST_CREATE_SYMBOL = "corvane_sdl_host_create";
// The module's file name, beside the programs in the build and in the installed
// library folder.
constexpr const char* SDL_MODULE_FILE = "corvane-sdl.so";
