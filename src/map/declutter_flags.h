// The bits of the declutter word (settings.declutter): one per class of map content.
#pragma once
#include <cstdint>

constexpr std::uint16_t DECLUTTER_AIRPORT = 0x0001;
constexpr std::uint16_t DECLUTTER_AIRPORT_IDENT = 0x0002;
constexpr std::uint16_t DECLUTTER_NDB = 0x0008;
constexpr std::uint16_t DECLUTTER_NDB_IDENT = 0x0010;
constexpr std::uint16_t DECLUTTER_VOR = 0x0020;
constexpr std::uint16_t DECLUTTER_VOR_IDENT = 0x0040;
constexpr std::uint16_t DECLUTTER_FLIGHT_PLAN = 0x0080;
constexpr std::uint16_t DECLUTTER_SUA = 0x0100;
constexpr std::uint16_t DECLUTTER_MENU = 0x0200;
constexpr std::uint16_t DECLUTTER_CLOCK_BARS = 0x0400;  // range circle and clock bars, no symbol
constexpr std::uint16_t DECLUTTER_COMPASS = 0x0800;
constexpr std::uint16_t DECLUTTER_TARGET_ONLY = 0x1000;
