#include "link/nav_interfaces.h"

#include "link/decoders.h"
#include "link/serial.h"

const NavInterface NAV_INTERFACES[NAV_INTERFACE_COUNT] = {
    {'1', "NMEA183 GPS-1", "1. NMEA 0183 GPS-1", 4800, 8, 1, PARITY_NONE,
     [](RawFix& fix, std::int32_t last_fix_time) { decode_rmc(fix, last_fix_time); }, true},
    {'2', "NMEA183 GPS-2", "2. NMEA 0183 GPS-2", 4800, 8, 1, PARITY_NONE,
     [](RawFix& fix, std::int32_t) { decode_gll_vtg(fix, "$??GLL", "$??VTG", true); }, false},
    {'3', "NMEA183 LOR-1", "3. NMEA 0183 LOR-1", 4800, 8, 1, PARITY_NONE,
     [](RawFix& fix, std::int32_t) { decode_gll_vtg(fix, "$LCGLL", "$LCVTG", false); }, false},
    {'4', "NMEA183 LOR-2", "4. NMEA 0183 LOR-2", 4800, 8, 1, PARITY_NONE,
     [](RawFix& fix, std::int32_t) { decode_rma(fix); }, false},
    // APOLLO is used when CRV.MAP holds it, but not offered in Setup.
    {'5', "APOLLO", nullptr, 1200, 7, 1, PARITY_EVEN,
     [](RawFix& fix, std::int32_t) { decode_apollo(fix); }, false},
};

const NavInterface* nav_interface_of(char code) {
  for (const NavInterface& row : NAV_INTERFACES)
    if (row.code == code) return &row;
  return nullptr;
}
