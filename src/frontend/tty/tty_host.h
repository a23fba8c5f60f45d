// The terminal front-end: the palmtop's screen in an ncurses terminal and its keyboard
// from the terminal's keys.
#pragma once
#include <memory>
#include <string>

#include "platform/host.h"

// Takes over the terminal on standard input and output. nullptr, with `error` saying
// why, when they are not a terminal or the terminal cannot be started.
std::unique_ptr<pal::Host> make_tty_host(std::string& error);
