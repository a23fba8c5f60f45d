// Settings of our own, which CRV.MAP has no field for: CORVANE.CFG on the memory card,
// one "NAME=value" a line. CRV.MAP stays exactly as it is. A missing or unreadable file
// gives every setting its default; a line that is not NAME=value is kept as it stands.
#pragma once
#include <string>

constexpr const char* OWN_SETTINGS_FILE = "CORVANE.CFG";

// The value stored for `name`, or `fallback` when there is none.
std::string own_setting(const char* name, const std::string& fallback);
// Stores the value at once (the file is replaced whole; the other lines are kept). False
// when the card could not be written.
bool set_own_setting(const char* name, const std::string& value);
