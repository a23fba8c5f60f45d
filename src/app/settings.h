// CRV.MAP, the 398-byte settings file on the memory card, and the settings loaded from it.
// Every change is written at once to its own field, through open_settings_file.
#pragma once
#include <cstdint>
#include <cstdio>

constexpr const char* SETTINGS_FILE = "CRV.MAP";
constexpr int SETTINGS_FILE_SIZE = 398;
constexpr const char* SETTINGS_VERSION = "6.2c";
constexpr std::uint16_t DECLUTTER_FIRST_RUN = 0x07E3;

// Field offsets of CRV.MAP.
namespace settings_offset {
constexpr long VERSION = 0, ENGINE_START = 4, TAKEOFF = 8, LANDING = 12, ENGINE_OFF = 16,
               DESCENT_SLOPE = 20, CLIMB_SLOPE = 22, RANGE_CIRCLE = 24, CLOCK_BARS = 26,
               AUTO_TAKEOFF = 28, AUTO_LANDING = 32, PLANNED_TAS = 36, PLANNED_WIND_SPEED = 39,
               PLANNED_WIND_DIR = 42, PLAN_BLOCK = 45, RESERVED = 245, DECLUTTER = 345,
               MAP_SCALE = 347, NAV_INTERFACE = 350, PROGRAM_ZONE = 351, DST_FLAG = 352,
               HOME_ZONE = 353, AUTO_SEQUENCE = 354, TREND_LEAD_TIME = 355, AUTO_DEPARTURE = 358,
               AUTO_ARRIVAL = 363, AUTO_LOG_DATE = 368, FAST_TRACK = 376, SHOW_DECLUTTER = 377,
               SHOW_REFLINE = 378, TCA_BORDER_SCALE = 379, ASPECT_RATIO = 381, AUTO_SCALE = 386,
               CRUISE_AFTER = 387, CRUISE_SCALE = 390, VICINITY_SCALE = 393,
               TARGET_ONLY_SCALE = 396;
}  // namespace settings_offset

struct SettingsRecord {
  double vnav_descent_angle;
  double vnav_climb_angle;
  char range_circle_text[3];
  char clock_bars_text[3];
  char auto_takeoff_time[5];
  char auto_landing_time[5];
  std::int16_t takeoff_state;
  std::int16_t landing_state;
  double planned_tas;
  double planned_wind_speed;
  double planned_wind_dir;
  std::uint16_t declutter;
  double map_scale;
  char nav_interface;
  char program_zone;
  char dst_flag;
  char home_zone;
  char auto_sequence;
  char trend_lead_time[4];
  char fast_track;
  char show_declutter_status;
  char show_refline_status;
  char tca_border_scale_text[3];
  double aspect_ratio;
  std::uint8_t auto_scale;
  double cruise_after;
  double cruise_scale;
  double vicinity_scale;
  double target_only_scale;
  double target_only_scale_saved;
};

extern SettingsRecord settings;

// Creates CRV.MAP as 398 blanks and returns it open; the caller closes it. A file that
// cannot be created ends the program through the fatal-error box.
std::FILE* create_settings_file();
// Opens CRV.MAP for update, asking for the card until it can be opened (Esc ends the
// program with "Exiting Program").
std::FILE* open_settings_file();
// The start-up read of every setting, with its defaults.
void load_settings(std::FILE* file);

// Writers: each opens the file, writes only its own field and closes it again. A text
// is formatted with printf and then cut or blank-padded to exactly `width` bytes, so
// that no writer can reach into the next field. A failed write is reported on screen.
void write_setting_text(long offset, int width, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void write_setting_bytes(long offset, const void* bytes, int count);
void write_declutter(std::uint16_t declutter);
// The stored declutter word and auto-scaling digit (a blank or anything but a digit: 0),
// read again where map mode goes back to them.
std::uint16_t read_declutter();
std::uint8_t read_auto_scale();
// Reads `width` bytes at `offset` into text (NUL terminated, at least width + 1 bytes),
// for the fields that are read where they are used. Returns false if unreadable.
bool read_setting_text(long offset, int width, char* text);
