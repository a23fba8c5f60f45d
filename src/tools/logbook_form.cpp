// The logbook entry form: one screen with every field of the record, in the cursor order
// of the pilot's paper logbook (date and route, block times, hours, remarks, counts,
// flags, aircraft).
#include "tools/logbook.h"
#include "ui/form.h"
#include "ui/screen.h"

LogRecord log_record{};

namespace {

// Character classes (ranges low, 1Dh, high; blanks between ranges).
constexpr const char DIGITS[] = "0\x1D" "9";
constexpr const char IDENT[] = "A\x1DZ *\x1D* 0\x1D" "9";
constexpr const char HOURS[] = "0\x1D" "9 .\x1D.";
// Blank to "Z" takes the digits and punctuation; naming A-Z folds small letters up.
constexpr const char REMARKS[] = " \x1DZ A\x1DZ";
constexpr const char FLAG[] = " \x1D  X\x1DX x\x1Dx";

void time_field(int row, int col, const char* label, char* value) {
  add_field(row, col, label, value, 4, DIGITS, "@@:@@", nullptr, time_keys, valid_time);
}

void hours_field(int row, int col, const char* label, char* value, EnterCheck check) {
  add_field(row, col, label, value, 5, HOURS, nullptr, check, clear_on_first_key, valid_hours);
}

void count_field(int row, int col, char* value) {
  add_field(row, col, "[", value, 2, DIGITS, nullptr, nullptr, clear_on_first_key, nullptr);
}

void flag_field(int row, int col, char* value) {
  add_field(row, col, "[", value, 1, FLAG, nullptr, nullptr, x_toggle, nullptr);
}

struct StaticText {
  int row, col;
  const char* text;
};

void draw_texts(const StaticText* texts, int n) {
  for (int i = 0; i < n; ++i) put_text(texts[i].row, texts[i].col, texts[i].text, 'N');
}

}  // namespace

std::int16_t log_entry_form() {
  LogRecord& r = log_record;
  clear_screen();
  for (const int row : {1, 5, 8, 12}) put_char(row, 0, 0xC4, SCREEN_COLS, 'N');

  add_field(0, 0, "Date [", r.date, 8, DIGITS, "@@@@-@@-@@", nullptr, date_keys, valid_date);
  add_field(0, 18, "Frm [", r.from_ident, 5, IDENT, nullptr, nullptr, clear_on_first_key, nullptr);
  add_field(0, 30, "To [", r.to_ident, 5, IDENT, nullptr, nullptr, clear_on_first_key, nullptr);
  time_field(2, 0, "Start [", r.engine_start);
  time_field(3, 0, "Shutd [", r.engine_off);
  hours_field(4, 0, "  Flt [", r.flight_time, flight_time_check);
  time_field(2, 14, " T/O [", r.takeoff);
  time_field(3, 14, "Land [", r.landing);
  hours_field(4, 14, " Air [", r.air_time, air_time_check);
  hours_field(2, 28, " Ngt [", r.night_time, nullptr);
  hours_field(3, 28, " IMC [", r.imc_time, nullptr);
  hours_field(4, 28, "Hood [", r.hood_time, nullptr);
  add_field(6, 0, "Remarks [", r.remarks_1, 30, REMARKS, nullptr, nullptr, clear_on_first_key, nullptr);
  add_field(7, 0, "        [", r.remarks_2, 30, REMARKS, nullptr, nullptr, clear_on_first_key, nullptr);

  static constexpr StaticText COUNT_TEXTS[] = {{9, 4, "T/O Lnd Apr"}, {10, 0, "Ttl"}, {11, 0, "Ngt"}};
  draw_texts(COUNT_TEXTS, 3);
  count_field(10, 4, r.takeoffs);
  count_field(11, 4, r.night_takeoffs);
  count_field(10, 8, r.landings);
  count_field(11, 8, r.night_landings);
  count_field(10, 12, r.approaches);
  count_field(11, 12, r.night_approaches);

  static constexpr StaticText FLIGHT_FLAGS[] = {{9, 21, "-2nd"},  {9, 29, "-Dual"}, {10, 21, "-CFI"},
                                                {10, 29, "-$$$"}, {11, 21, "-IFR"}, {11, 29, "-Sim"},
                                                {11, 37, "-XC"}};
  draw_texts(FLIGHT_FLAGS, 7);
  flag_field(9, 18, r.second_pilot);
  flag_field(9, 26, r.dual);
  flag_field(10, 18, r.instructor);
  flag_field(10, 26, r.paid);
  flag_field(11, 18, r.ifr);
  flag_field(11, 26, r.simulator);
  flag_field(11, 34, r.cross_country);

  add_field(13, 0, "Reg [", r.registration, 5, REMARKS, nullptr, nullptr, clear_on_first_key, nullptr);
  add_field(13, 13, "Type [", r.aircraft_type, 8, REMARKS, nullptr, nullptr, clear_on_first_key, nullptr);
  static constexpr StaticText AIRCRAFT_FLAGS[] = {{14, 3, "-Multi"},   {14, 13, "-Sea"},
                                                  {14, 21, "-Complex"}, {14, 33, "-Retrct"},
                                                  {15, 3, "-HighP"},   {15, 13, "-Jet"},
                                                  {15, 21, "-Jet Prop"}};
  draw_texts(AIRCRAFT_FLAGS, 7);
  flag_field(14, 0, r.multi_engine);
  flag_field(14, 10, r.sea);
  flag_field(14, 18, r.complex);
  flag_field(14, 30, r.retractable);
  flag_field(15, 0, r.high_performance);
  flag_field(15, 10, r.jet);
  flag_field(15, 18, r.jet_prop);

  return run_form("Esc F1 Pup Pdn Cr");
}
