#include "db/airway_file.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "ui/screen.h"

std::FILE* open_airway_file_quietly() {
  // Where the integrity check accepts it: the card, else the program directory, which
  // may be read-only (the file is only read).
  std::FILE* file = pal::dos_fopen(AIRWAY_FILE_NAME, "rb");
  if (!file) file = pal::dos_fopen(std::string("C:\\CRV\\") + AIRWAY_FILE_NAME, "rb");
  return file;
}

std::FILE* open_airway_file() {
  std::FILE* file = open_airway_file_quietly();
  if (!file) {
    clear_screen();
    put_text(10, 5, "AIRWAY FILE NOT INSTALLED", 'N');
    press_enter();
  }
  return file;
}

bool read_airway_point(std::FILE* file, long index, AirwayPoint& point) {
  std::uint8_t bytes[AirwayPoint::SIZE];
  if (index < 0 || std::fseek(file, index * static_cast<long>(AirwayPoint::SIZE), SEEK_SET) != 0 ||
      std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes)
    return false;
  decode_record(bytes, point);
  return true;
}

AirwaySearch find_airway(std::FILE* file, const char* name, long& first) {
  if (std::fseek(file, 0, SEEK_END) != 0) return AirwaySearch::read_failed;
  const long count = std::ftell(file) / static_cast<long>(AirwayPoint::SIZE);
  if (count <= 0) return AirwaySearch::not_found;
  // Binary search on the name; an unsorted file can only make it miss, every read stays
  // inside the file.
  long lo = 0;
  long hi = count - 1;
  AirwayPoint point;
  while (lo <= hi) {
    const long mid = lo + (hi - lo) / 2;
    if (!read_airway_point(file, mid, point)) return AirwaySearch::read_failed;
    const int order = std::memcmp(point.airway, name, 5);
    if (order < 0) {
      lo = mid + 1;
    } else if (order > 0) {
      if (mid == 0) return AirwaySearch::not_found;
      hi = mid - 1;
    } else {
      // Back to the airway's first point.
      first = mid;
      while (first > 0) {
        if (!read_airway_point(file, first - 1, point)) return AirwaySearch::read_failed;
        if (std::memcmp(point.airway, name, 5) != 0) break;
        --first;
      }
      return AirwaySearch::found;
    }
  }
  return AirwaySearch::not_found;
}
