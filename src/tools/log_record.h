// LOGBOOK.MAP: a file of 200-byte records, one per flight, in the order entered, with no
// header. Every text is its characters and a zero byte; counts and flags sit in slots of
// their own. This is the one reader of a record's fields: the logbook screens, the reports
// and crvlog all take values through the functions below.
//
// A record (offset, width of the text, field):
//    0  8 date ccyymmdd        9  5 from_ident        15  5 to_ident
//   21  4 engine_start hhmm   26  4 takeoff           31  4 landing      36  4 engine_off
//   41  5 flight_time hours   47  5 air_time          53  5 night_time   59  5 imc_time
//   65  5 hood_time           71 30 remarks_1        102 30 remarks_2
//  133  2 landings           137  2 night_landings   141  2 takeoffs   145  2 night_takeoffs
//  149  2 approaches         153  2 night_approaches (counts: 2 digits, 0, a spare byte)
//  157..169 dual second_pilot instructor paid ifr simulator cross_country ("X" and 0 each)
//  171  8 aircraft_type      180  5 registration
//  186..198 multi_engine jet jet_prop sea retractable high_performance complex
// Hours are up to 5 characters of digits and ".", right-aligned ("  1.5").
#pragma once
#include <cstddef>
#include <string>

constexpr const char* LOGBOOK_FILE = "LOGBOOK.MAP";
constexpr int LOG_RECORD_SIZE = 200;

struct LogRecord {
  char date[9];
  char from_ident[6];
  char to_ident[6];
  char engine_start[5];
  char takeoff[5];
  char landing[5];
  char engine_off[5];
  char flight_time[6];
  char air_time[6];
  char night_time[6];
  char imc_time[6];
  char hood_time[6];
  char remarks_1[31];
  char remarks_2[31];
  char landings[4];
  char night_landings[4];
  char takeoffs[4];
  char night_takeoffs[4];
  char approaches[4];
  char night_approaches[4];
  char dual[2];
  char second_pilot[2];
  char instructor[2];
  char paid[2];
  char ifr[2];
  char simulator[2];
  char cross_country[2];
  char aircraft_type[9];
  char registration[6];
  char multi_engine[2];
  char jet[2];
  char jet_prop[2];
  char sea[2];
  char retractable[2];
  char high_performance[2];
  char complex[2];
};
static_assert(sizeof(LogRecord) == LOG_RECORD_SIZE, "a logbook record is 200 bytes");

enum class LogFieldKind { date, text, time, hours, count, flag };

// One field of the record: its name, where its slot starts and how many characters its
// text may have (the slot holds a terminator after them).
struct LogField {
  const char* name;
  std::size_t offset;
  int width;
  LogFieldKind kind;
};

// Every field, in the order of the record.
extern const LogField LOG_FIELDS[];
extern const int LOG_FIELD_COUNT;

// The bytes of `field` within the record.
const char* field_bytes(const LogRecord& record, const LogField& field);

// Puts a terminator after the last character of every text, so that a record read from a
// damaged file holds C texts that end within their slots.
void seal_log_record(LogRecord& record);

// A text of at most `width` characters: it ends at its terminator or at the width.
std::string log_text(const char* text, int width);

// An hours or count value as the reports count it: leading blanks are skipped, then digits
// with at most one "." are read; anything else ends the number. An empty text is 0. Only
// digits and the point count, so damaged bytes never make a value an exponent or not a
// number. `clean` tells whether the text held nothing but blanks and such a number.
struct LogNumber {
  double value;
  bool clean;
};
LogNumber log_number(const char* text, int width);

bool log_flag(const char* flag);  // "X" when set; anything else is not

// A date of eight digits ccyymmdd with a month of 1 to 12 and a day within the month.
// February has 29 days in every year divisible by 4.
bool log_date_valid(const char* text);
// A time of four digits hhmm, 00:00 to 23:59.
bool log_time_valid(const char* text);

// The remark that names the track file of a flight: "TRACK 20250615-120002.GPX", a file
// of the card's folder of GPX tracks, TRACK_FOLDER, which the track log writes.
constexpr const char* TRACK_REMARK_PREFIX = "TRACK ";
constexpr const char* TRACK_FOLDER = "TRACKS";
// Puts the remark into the first empty remarks line; false when neither line is empty
// or the remark is longer than a line.
bool put_track_remark(LogRecord& record, const std::string& track_file_name);
// The track file a record's remarks name, empty when none does.
std::string track_named_in(const LogRecord& record);
