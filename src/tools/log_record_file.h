// Reading and writing whole records of an open LOGBOOK.MAP.
//
// The number of records is the file size divided by 200. Bytes after the last whole
// record are a partial record (a write that never finished): it is not counted, not read
// and never overwritten; the next append makes it a whole record of its own, padded with
// zero bytes (empty fields), and puts the new record after it at a record boundary.
#pragma once
#include <cstdio>

#include "tools/log_record.h"

// The file's size in bytes, or -1 when it cannot be told.
long log_file_size(std::FILE* file);
// Whole records in the file.
long log_record_count(std::FILE* file);

// Reads record `index` (from 0) into `record` and seals its texts. Bytes the file does
// not have read as zero. False when the whole record could not be read.
bool read_log_record(std::FILE* file, long index, LogRecord& record);
// Writes `record` over record `index` in one write and flushes it.
bool write_log_record(std::FILE* file, long index, const LogRecord& record);
// Appends `record` after everything in the file in one write, all or nothing. Returns
// the number of whole records the file holds afterwards, or -1 when the write failed
// (the file then is as it was).
long append_log_record(std::FILE* file, const LogRecord& record);
