// The declutter word (settings.declutter): one bit per layer of the map. The setup screen
// edits the stored word; map-mode commands toggle bits until map mode ends.
#pragma once
#include <cstdint>

#include "app/settings.h"

namespace declutter_bit {
constexpr std::uint16_t AIRPORT = 0x0001;        // airport symbols (types 18, 19, 32)
constexpr std::uint16_t AIRPORT_IDENT = 0x0002;  // their idents
constexpr std::uint16_t NDB = 0x0008;            // NDB, LOM and NDB/DME symbols
constexpr std::uint16_t NDB_IDENT = 0x0010;
constexpr std::uint16_t VOR = 0x0020;            // VOR, VOR/DME and VORTAC symbols
constexpr std::uint16_t VOR_IDENT = 0x0040;
constexpr std::uint16_t FLIGHT_PLAN = 0x0080;    // plan waypoints and legs, and their distances
constexpr std::uint16_t SUA = 0x0100;            // special use airspace, from 10 nm up
constexpr std::uint16_t MENU = 0x0200;           // the command menu over the map
constexpr std::uint16_t CLOCK_BARS = 0x0400;     // range circle and clock bars for the symbol
constexpr std::uint16_t COMPASS = 0x0800;        // compass arc and heading scale
constexpr std::uint16_t TARGET_ONLY = 0x1000;    // no map data pass: the special waypoints only
}  // namespace declutter_bit

// Whether a layer is on in the working declutter word.
inline bool declutter_on(std::uint16_t bit) { return (settings.declutter & bit) != 0; }
