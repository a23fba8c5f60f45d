#include "app/settings.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "app/time_zones.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/profile.h"
#include "ui/screen.h"

SettingsRecord settings{};

namespace {

// Reads `width` bytes at `offset`; bytes the file does not have read as blanks, and a
// zero byte ends the text. `text` holds width + 1 bytes.
void read_field(std::FILE* file, long offset, int width, char* text) {
  std::memset(text, ' ', static_cast<std::size_t>(width));
  text[width] = '\0';
  if (std::fseek(file, offset, SEEK_SET) == 0)
    std::fread(text, 1, static_cast<std::size_t>(width), file);
  text[width] = '\0';
}

// A text field trimmed of blanks on both sides.
void read_trimmed(std::FILE* file, long offset, int width, char* text) {
  read_field(file, offset, width, text);
  trim("lr", text);
}

double read_number(std::FILE* file, long offset, int width, double when_blank) {
  char text[16];
  read_trimmed(file, offset, width, text);
  return text[0] ? std::strtod(text, nullptr) : when_blank;
}

void read_text_setting(std::FILE* file, long offset, int width, char* out, const char* when_blank) {
  read_trimmed(file, offset, width, out);
  if (!out[0]) std::strcpy(out, when_blank);
}

char read_char_setting(std::FILE* file, long offset) {
  char text[2];
  read_field(file, offset, 1, text);
  return text[0] ? text[0] : ' ';
}

char yes_unless_no(char value) { return value == 'N' ? 'N' : 'Y'; }

void report_write_failure() {
  print_text("\nCannot write CRV.MAP");
  if (pal::con_getch_unhooked() == 0) pal::con_getch_unhooked();
}

}  // namespace

std::FILE* create_settings_file() {
  std::FILE* file = pal::dos_fopen(SETTINGS_FILE, "wb");
  char blanks[SETTINGS_FILE_SIZE];
  std::memset(blanks, ' ', sizeof blanks);
  if (!file || std::fwrite(blanks, 1, sizeof blanks, file) != sizeof blanks ||
      std::fflush(file) != 0) {
    if (file) std::fclose(file);
    fatal_error(SETTINGS_FILE);
  }
  return file;
}

std::FILE* open_settings_file() {
  for (;;) {
    if (std::FILE* file = pal::dos_fopen(SETTINGS_FILE, "r+b")) return file;
    print_text("\nInsert CRV.MAP card");
    // Read from the console even while a keyboard handler is hooked (map mode writes
    // settings too); an extended key counts as its first half.
    if (pal::con_getch_unhooked() == 27) fatal_error("Exiting Program");
  }
}

void write_setting_bytes(long offset, const void* bytes, int count) {
  std::FILE* file = open_settings_file();
  const bool written = std::fseek(file, offset, SEEK_SET) == 0 &&
                       std::fwrite(bytes, 1, static_cast<std::size_t>(count), file) ==
                           static_cast<std::size_t>(count);
  if (std::fclose(file) != 0 || !written) report_write_failure();
}

void write_setting_text(long offset, int width, const char* format, ...) {
  char formatted[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(formatted, sizeof formatted, format, args);
  va_end(args);
  // Exactly `width` bytes: a value too long for its field is cut, a short one padded.
  char field[256];
  const std::size_t length = std::strlen(formatted);
  std::memset(field, ' ', sizeof field);
  std::memcpy(field, formatted, std::min(length, static_cast<std::size_t>(width)));
  write_setting_bytes(offset, field, width);
}

void write_declutter(std::uint16_t declutter) {
  const unsigned char bytes[2] = {static_cast<unsigned char>(declutter & 0xFF),
                                  static_cast<unsigned char>(declutter >> 8)};
  write_setting_bytes(settings_offset::DECLUTTER, bytes, 2);
}

std::uint16_t read_declutter() {
  char bytes[3];
  read_setting_text(settings_offset::DECLUTTER, 2, bytes);
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) |
                                    (static_cast<unsigned char>(bytes[1]) << 8));
}

std::uint8_t read_auto_scale() {
  char digit[2];
  read_setting_text(settings_offset::AUTO_SCALE, 1, digit);
  return static_cast<std::uint8_t>(digit[0] >= '0' && digit[0] <= '9' ? digit[0] - '0' : 0);
}

bool read_setting_text(long offset, int width, char* text) {
  std::FILE* file = open_settings_file();
  std::memset(text, ' ', static_cast<std::size_t>(width));
  text[width] = '\0';
  const bool read = std::fseek(file, offset, SEEK_SET) == 0 &&
                    std::fread(text, 1, static_cast<std::size_t>(width), file) ==
                        static_cast<std::size_t>(width);
  std::fclose(file);
  return read;
}

void load_settings(std::FILE* file) {
  namespace at = settings_offset;
  SettingsRecord& s = settings;

  s.aspect_ratio = read_number(file, at::ASPECT_RATIO, 5, machine().default_aspect_ratio);
  s.auto_scale = static_cast<std::uint8_t>(read_number(file, at::AUTO_SCALE, 1, 0));
  s.cruise_after = read_number(file, at::CRUISE_AFTER, 3, 10);
  s.cruise_scale = read_number(file, at::CRUISE_SCALE, 3, 60);
  s.vicinity_scale = read_number(file, at::VICINITY_SCALE, 3, 20);
  s.target_only_scale = read_number(file, at::TARGET_ONLY_SCALE, 2, 70);
  s.target_only_scale_saved = s.target_only_scale;

  s.planned_tas = read_number(file, at::PLANNED_TAS, 3, 0);
  s.planned_wind_speed = read_number(file, at::PLANNED_WIND_SPEED, 3, 0);
  s.planned_wind_dir = read_number(file, at::PLANNED_WIND_DIR, 3, 0);

  read_text_setting(file, at::RANGE_CIRCLE, 2, s.range_circle_text, "5");
  read_text_setting(file, at::CLOCK_BARS, 2, s.clock_bars_text, "20");

  const char sequence = read_char_setting(file, at::AUTO_SEQUENCE);
  s.auto_sequence = sequence == ' ' ? 'N' : sequence;
  read_text_setting(file, at::TREND_LEAD_TIME, 3, s.trend_lead_time, "30");

  s.vnav_descent_angle = read_number(file, at::DESCENT_SLOPE, 2, 0) / 10;
  s.vnav_climb_angle = read_number(file, at::CLIMB_SLOPE, 2, 0) / 10;

  // The automatic times lose leading blanks only; a landing without a take-off is dropped.
  read_field(file, at::AUTO_TAKEOFF, 4, s.auto_takeoff_time);
  trim("l", s.auto_takeoff_time);
  read_field(file, at::AUTO_LANDING, 4, s.auto_landing_time);
  trim("l", s.auto_landing_time);
  if (!s.auto_takeoff_time[0]) {
    s.auto_landing_time[0] = '\0';
    s.takeoff_state = 0;
    s.landing_state = 0;
  } else {
    s.takeoff_state = 3;
    s.landing_state = s.auto_landing_time[0] ? 3 : 0;
  }

  unsigned char declutter[2] = {0, 0};
  if (std::fseek(file, at::DECLUTTER, SEEK_SET) == 0) std::fread(declutter, 1, 2, file);
  s.declutter = static_cast<std::uint16_t>(declutter[0] | (declutter[1] << 8));

  s.map_scale = read_number(file, at::MAP_SCALE, 3, 30);

  s.nav_interface = read_char_setting(file, at::NAV_INTERFACE);

  s.fast_track = yes_unless_no(read_char_setting(file, at::FAST_TRACK));
  s.show_declutter_status = yes_unless_no(read_char_setting(file, at::SHOW_DECLUTTER));
  s.show_refline_status = yes_unless_no(read_char_setting(file, at::SHOW_REFLINE));

  s.aspect_ratio = read_number(file, at::ASPECT_RATIO, 5, machine().default_aspect_ratio);
  read_text_setting(file, at::TCA_BORDER_SCALE, 2, s.tca_border_scale_text, "40");

  const char zone = read_char_setting(file, at::PROGRAM_ZONE);
  // Empty (blank, or NUL as zone_offset takes it too) is the default, not a zone to choose.
  s.program_zone = zone == ' ' || zone == '\0' ? 'Z' : zone;
  const char dst = read_char_setting(file, at::DST_FLAG);
  s.dst_flag = dst != ' ' ? dst : (is_dst() ? 'Y' : 'N');
  s.home_zone = read_char_setting(file, at::HOME_ZONE);

  // Both zones are checked whether the clock moves or not: a letter that is no zone ends
  // the program here rather than running with a clock line of "qst".
  const bool home_set = s.home_zone != ' ';
  const int home_offset = home_set ? zone_offset(s.home_zone) : 0;
  const int program_offset = zone_offset(s.program_zone);
  if (home_set) shift_clock(home_offset, program_offset);
}
