// The files of the aeronautical database in the order of the integrity check, where the
// program looks for each, and the checksum files that hold one record per present file.
// The program's check and crvdb, which writes the checksum files, share this one list.
#pragma once
#include <cstddef>

#include "db/records.h"

// Location modes: where the program looks for a file.
constexpr char LOCATE_CURRENT_ONLY = '0';        // the current directory only
constexpr char LOCATE_PROGRAM_FIRST_HINT = '1';  // C:\CRV\ first, with the performance hint
constexpr char LOCATE_PROGRAM_FIRST = '2';       // C:\CRV\ first, then the current directory
constexpr char LOCATE_OPTIONAL = '3';            // as '2', and the file may be absent

struct DatabaseFile {
  const char* list_name;    // the name the program's messages use
  const char* file_name;    // the spelling crvdb gives the file (lookups ignore case)
  char mode;                // location mode
  std::size_t record_size;  // 0 for cyc.db, which is text
};

constexpr DatabaseFile INTEGRITY_LIST[] = {
    {"map.db", "map.db", LOCATE_PROGRAM_FIRST_HINT, MapRecord::SIZE},
    {"geo.db", "geo.db", LOCATE_PROGRAM_FIRST_HINT, GeoRecord::SIZE},
    {"ele.db", "ele.db", LOCATE_PROGRAM_FIRST_HINT, SuaElement::SIZE},
    {"sua.db", "sua.db", LOCATE_PROGRAM_FIRST_HINT, SuaHeader::SIZE},
    {"wp.db", "wp.db", LOCATE_CURRENT_ONLY, Waypoint::SIZE},
    {"awy.db", "AWY.DB", LOCATE_OPTIONAL, AirwayPoint::SIZE},
    {"city.db", "CITY.DB", LOCATE_OPTIONAL, NameRecord::SIZE},
    {"name.db", "NAME.DB", LOCATE_OPTIONAL, NameRecord::SIZE},
    {"cyc.db", "cyc.db", LOCATE_CURRENT_ONLY, 0},
    {"frq.db", "frq.db", LOCATE_OPTIONAL, FrequencyRecord::SIZE},
    {"rwy.db", "rwy.db", LOCATE_OPTIONAL, RunwayRecord::SIZE},
    {"ils.db", "ils.db", LOCATE_OPTIONAL, IlsRecord::SIZE},
    // Ours: the airspace alerts' file; a database without it runs without alerts.
    {"alert.db", "alert.db", LOCATE_OPTIONAL, AlertRecord::SIZE},
};

constexpr bool is_required(const DatabaseFile& file) { return file.mode != LOCATE_OPTIONAL; }

// One checksum file per build of the program (HP 100LX, HP 95LX, PC), the same records in each.
constexpr const char* CHECKSUM_FILES[] = {"chk100.db", "chk95.db", "chkpc.db"};

// The validity text of cyc.db that the title screen shows.
constexpr std::size_t VALIDITY_TEXT_SIZE = 26;
