#include "tools/log_record_file.h"

#include <cstring>

#include "platform/files.h"

long log_file_size(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  return std::ftell(file);
}

long log_record_count(std::FILE* file) {
  const long size = log_file_size(file);
  return size > 0 ? size / LOG_RECORD_SIZE : 0;
}

bool read_log_record(std::FILE* file, long index, LogRecord& record) {
  std::memset(&record, 0, sizeof record);
  std::size_t read = 0;
  // Every read and write seeks first: the file is open for update, and the C library
  // needs a seek between reading and writing.
  if (index >= 0 && std::fseek(file, index * LOG_RECORD_SIZE, SEEK_SET) == 0)
    read = std::fread(&record, 1, sizeof record, file);
  seal_log_record(record);
  return read == sizeof record;
}

bool write_log_record(std::FILE* file, long index, const LogRecord& record) {
  if (index < 0 || std::fseek(file, index * LOG_RECORD_SIZE, SEEK_SET) != 0) return false;
  const bool written = std::fwrite(&record, 1, sizeof record, file) == sizeof record;
  return std::fflush(file) == 0 && written;
}

long append_log_record(std::FILE* file, const LogRecord& record) {
  const long size = log_file_size(file);
  if (size < 0) return -1;
  // A partial record at the end is kept and completed with zero bytes, in the same write
  // as the new record: appending right after it would put the new record and every later
  // one across a record boundary, where none of them could be read back.
  const long partial = size % LOG_RECORD_SIZE;
  const std::size_t padding = partial ? static_cast<std::size_t>(LOG_RECORD_SIZE - partial) : 0;
  unsigned char bytes[2 * LOG_RECORD_SIZE] = {};
  std::memcpy(bytes + padding, &record, sizeof record);
  const std::size_t length = padding + sizeof record;
  // A write that fails part-way leaves nothing behind: a part of the record left at the
  // end would be made a record of its own by the next append.
  if (!pal::dos_append(file, bytes, length)) return -1;
  return (size + static_cast<long>(length)) / LOG_RECORD_SIZE;
}
