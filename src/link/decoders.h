// The decoders of the five nav interfaces, for get_nav_fix. Each reads the sentences of
// its interface from the ring and fills a RawFix: the texts as cut from the sentences,
// before get_nav_fix trims and right-aligns the variation, speed and track.
#pragma once
#include <cstdint>

struct Sentence;

struct RawFix {
  char lat[8];      // hemisphere, 6 digits
  char lon[9];      // hemisphere, 7 digits
  char magvar[16];  // digits, then "E" or "W"
  char speed[16];
  char track[16];
  // Every sentence used was whole (within NMEA's length, checksum good or none) and
  // reported a fix.
  bool usable;
  // GPS-1: the sentence had no variation fields (the variation text began with "*").
  bool variation_missing;
  // The fix's time, which becomes the caller's only when the fix is valid.
  std::int32_t fix_time;
};

// GPS-1: $--RMC (any talker). The fix time is the receiver's time of day, growing by
// 86400 past midnight; a sentence repeating the time of the last fix is passed over.
void decode_rmc(RawFix& fix, std::int32_t last_fix_time);
// No RMC date kept (last_fix_date), as when the program starts.
void forget_fix_date();
// GPS-2 and LOR-1: GLL then VTG. `gll_tag`/`vtg_tag` are "$??GLL"/"$??VTG" or the Loran
// ones; `gps` marks the GPS interface, whose VTG without a true track is a receiver
// standing still (the variation from the magnetic model, the track 0).
void decode_gll_vtg(RawFix& fix, const char* gll_tag, const char* vtg_tag, bool gps);
// LOR-2: $LCRMA.
void decode_rma(RawFix& fix);
// APOLLO: one block of lines between ETX STX and ETX.
void decode_apollo(RawFix& fix);

// Shared by the NMEA decoders.
// `text` (size width + 1) gets the hemisphere letter and then the digits of `number`
// without its point.
void position_text(char* text, int width, const char* hemisphere, const char* number);
// The latitude (fields n and n + 1: number, hemisphere) and the longitude (fields n + 2
// and n + 3) of sentence `s` into the fix's position texts.
void position_fields(RawFix& fix, const Sentence& s, int first_field);
// The variation of the magnetic model at the fix's position and the clock's date, for a
// receiver that sends none.
void clock_date_variation(RawFix& fix);
// The variation of the World Magnetic Model at the fix position and date, as a variation
// text ("012W"); false when the position texts are not a valid position.
bool model_variation(char* magvar, int size, const char* lat_text, const char* lon_text,
                     int year, int month, int day);
