// A pseudo-terminal that any program (a simulator, gpsfake, a shell's redirection) writes
// receiver data into. It is made when the program starts, so its path can be told before
// the front-end takes over the terminal; `link_path`, when given, is made a symbolic link
// to it, a name that stays the same from run to run. The terminal side is raw and held
// open by the source itself, so writers may come and go.
#pragma once
#include <memory>
#include <string>

#include "platform/serial/receiver_source.h"

namespace pal {

// nullptr with `error` set when no pseudo-terminal can be made.
std::unique_ptr<ReceiverSource> make_pty_source(const std::string& link_path, std::string& error);

}  // namespace pal
