// LOGBOOK.MAP as CSV for other logbook software and spreadsheets (RFC 4180): one header
// row of the record's field names, then one row per whole record with every field.
//
//   date,from_ident,...,flight_time,...,landings,...,dual,...
//   1995-03-05,KSFO,KOAK,09:40,...,1.5,...,2,...,0,...
//
// Dates are ISO 8601 (YYYY-MM-DD), times of day HH:MM, hours and counts plain numbers
// (the values the logbook reports count), flags 1 or 0, texts as typed (UTF-8).
#pragma once
#include <cstdio>
#include <ostream>
#include <string>

#include "tools/log_record.h"

// `text` without the blanks before and after it.
std::string trimmed(std::string text);
// A date ccyymmdd that log_date_valid takes, as YYYY-MM-DD.
std::string iso_date(const std::string& ccyymmdd);

// The header row, without its line end.
void write_csv_header(std::ostream& out);
// The row of `record`, numbered `number` (from 1) in the warnings, without its line end.
// A value that is not what its field should hold (a date that is no date, a time that is
// no time, an hours text with other characters) is told on `warnings`; a date or time
// that is no date or time is left empty.
void write_csv_row(std::ostream& out, const LogRecord& record, long number, std::ostream& warnings);
// The header and every whole record; returns the number of records written.
long export_csv(std::FILE* logbook, std::ostream& out, std::ostream& warnings);
