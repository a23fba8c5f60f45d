// The kinds of frq.db records and their 4-character texts (some end in a blank).
#pragma once
#include <cstdint>

constexpr std::int8_t FREQ_CTAF = 1;
constexpr std::int8_t FREQ_APPROACH = 2;
constexpr std::int8_t FREQ_DEPARTURE = 3;
constexpr std::int8_t FREQ_CLEARANCE = 4;
constexpr std::int8_t FREQ_TOWER = 5;
constexpr std::int8_t FREQ_GROUND = 6;
constexpr std::int8_t FREQ_ATIS = 7;
constexpr std::int8_t FREQ_RADIO = 8;
constexpr std::int8_t FREQ_VFR_ADVISORY = 9;
constexpr std::int8_t FREQ_NAV = 10;
constexpr std::int8_t FREQ_MF = 11;
constexpr std::int8_t FREQ_ATF = 12;
constexpr std::int8_t FREQ_TERMINAL = 13;
constexpr std::int8_t FREQ_RADIO_2 = 14;
constexpr std::int8_t FREQ_AIR_GROUND = 15;
constexpr std::int8_t FREQ_UNICOM = 16;

// "CTAF", "APPR", ... "UCOM" for kinds 1 to 16; four blanks for any other kind.
const char* frequency_kind_text(int kind);
