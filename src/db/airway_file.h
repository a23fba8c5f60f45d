// Reading AWY.DB: 22-byte point records sorted on the airway name, the points of one
// airway consecutive and in route order. Opened from the current directory, else from
// C:\CRV\, for each operation and closed when it ends.
#pragma once
#include <cstdio>

#include "db/records.h"

constexpr const char* AIRWAY_FILE_NAME = "AWY.DB";

// Opens AWY.DB for reading; when it is missing shows "AIRWAY FILE NOT INSTALLED" with the Press
// ENTER pause and returns nullptr.
std::FILE* open_airway_file();
// The same without a word when it is missing.
std::FILE* open_airway_file_quietly();

// Reads point `index` (0-based); false when the file does not hold it whole.
bool read_airway_point(std::FILE* file, long index, AirwayPoint& point);

enum class AirwaySearch { found, not_found, read_failed };

// Finds the first point of `name` (5 characters): its index goes to `first`.
AirwaySearch find_airway(std::FILE* file, const char* name, long& first);
