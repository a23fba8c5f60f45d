#include "db/name_files.h"

#include <string>

#include "db/sorted_search.h"
#include "platform/files.h"

namespace {
constexpr std::size_t NAME_TEXT_USED = 29;
}

std::FILE* open_name_file(const char* name) {
  if (std::FILE* file = pal::dos_fopen(name, "rb")) return file;
  return pal::dos_fopen(std::string("C:\\CRV\\") + name, "rb");
}

bool read_name_record(std::FILE* file, std::uint16_t number, NameRecord& record) {
  std::uint8_t bytes[NameRecord::SIZE];
  if (number == 0 || !read_record_at(file, number - 1L, NameRecord::SIZE, bytes)) return false;
  decode_record(bytes, record);
  return true;
}

std::string name_text(const NameRecord& record) {
  std::string text(record.text, NAME_TEXT_USED);
  const std::size_t end = text.find('\0');
  if (end != std::string::npos) text.resize(end);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}
