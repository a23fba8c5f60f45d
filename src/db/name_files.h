// The facility name file NAME.DB and the city file CITY.DB: where they are found and how
// a reader takes a text out of a record.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "db/records.h"

constexpr const char* NAME_FILE_NAME = "NAME.DB";
constexpr const char* CITY_FILE_NAME = "CITY.DB";

// Opens the file in the current directory, else in C:\CRV\; nullptr when neither holds
// it. Opened for reading only: the program never writes these files, and the program
// directory may be read-only.
std::FILE* open_name_file(const char* name);

// Reads 1-based record `number`; false when the file does not hold it.
bool read_name_record(std::FILE* file, std::uint16_t number, NameRecord& record);

// The record's text as screens show it: the first 29 characters, blanks trimmed on both
// sides.
std::string name_text(const NameRecord& record);
