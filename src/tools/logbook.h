// The pilot's logbook, LOGBOOK.MAP: New Entry, Modify Entry and the Reports, reached
// from the "Logbook/Flight Times" menu (logbook(LogbookEntry::menu)) and, after a flight, as the quick
// entry that map mode opens (logbook(LogbookEntry::quick)). The screens work on one record buffer.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/log_record.h"

// The record the entry form edits and the list and the reports read into.
extern LogRecord log_record;

// Opens LOGBOOK.MAP for update, creating it empty when it is missing; a logbook that can
// be neither opened nor created ends the program ("Can't access LOGBOOK.MAP").
std::FILE* open_logbook();

// New Entry: prefills the buffer from the last record, the block times and automatic log
// of CRV.MAP and the automatic times, runs the entry form and appends the record unless
// the form ended with Esc. `count` is raised when a record was appended.
// `track_file_name`, when given, goes into the first empty remarks line.
void new_entry(std::FILE* file, long& count, const std::string& track_file_name = "");
// The prefill of New Entry alone, into log_record.
void prefill_new_entry(std::FILE* file, long count);
// Modify Entry: the paged list of the records and the editing of one and its neighbours.
void modify_entry(std::FILE* file, long count);
// The record that the list opens on: the first of the last page.
long first_of_last_page(long count);

// "Can't write LOGBOOK.MAP" and a Press ENTER pause.
void report_log_write_failure();

// The entry form on log_record. Results as run_form gives them: 27 Esc, 13 Enter on the
// last field, 1 F1, 118 PgUp, 81 PgDn.
std::int16_t log_entry_form();

// Form callbacks of the logbook; the reports use date_keys and valid_date too.
int date_keys(int key, char* edit_text, int pos, int field_index, int extended);
int valid_date(char* text, int field_index);
int valid_hours(char* text, int field_index);
int x_toggle(int key, char* edit_text, int pos, int field_index, int extended);
int flight_time_check(char* edit_text, int field_index);
int air_time_check(char* edit_text, int field_index);

// "%3d.%1d" of the hours and tenths from `start` to `end` into `hours_text` (6 bytes);
// empty when either time is unset (blank).
void format_block_hours(const char* start, const char* end, char* hours_text);
