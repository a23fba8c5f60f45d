// The five nav interfaces, one row each: what CRV.MAP stores, what the menus show, how the
// port is programmed and which decoder reads the sentences.
#pragma once
#include <cstdint>

struct RawFix;

struct NavInterface {
  char code;                // the nav interface field of CRV.MAP, '1' to '5'
  const char* status_text;  // the main menu's status line
  const char* setup_text;   // the Setup choice; nullptr when it is not offered there
  int line_bps;             // the port: speed, data bits, stop bits, parity (serial.h)
  int data_bits;
  int stop_bits;
  int parity;
  // Reads the interface's sentences from the ring into `fix`.
  void (*decode)(RawFix& fix, std::int32_t last_fix_time);
  // A sentence without variation fields is no fix (the variation is not made up).
  bool needs_variation;
};

constexpr int NAV_INTERFACE_COUNT = 5;
extern const NavInterface NAV_INTERFACES[NAV_INTERFACE_COUNT];

// The row of a CRV.MAP code; nullptr when no interface has been chosen.
const NavInterface* nav_interface_of(char code);
