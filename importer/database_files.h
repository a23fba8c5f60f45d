// The files of a database: their names, record sizes and bytes, in the order of the
// program's integrity check, and the checksum files that check reads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "database.h"

namespace crvdb {

struct IntegrityFile {
  const char* name;         // as this importer writes it; the program finds names in any case
  std::size_t record_size;  // 0 for cyc.db, which is text
  bool required;            // the program ends when it is missing
};

// The integrity check's list, in its order: one checksum record per present file.
constexpr IntegrityFile INTEGRITY_FILES[] = {
    {"map.db", MapRecord::SIZE, true},       {"geo.db", GeoRecord::SIZE, true},
    {"ele.db", SuaElement::SIZE, true},      {"sua.db", SuaHeader::SIZE, true},
    {"wp.db", Waypoint::SIZE, true},         {"AWY.DB", AirwayPoint::SIZE, false},
    {"CITY.DB", NameRecord::SIZE, false},    {"NAME.DB", NameRecord::SIZE, false},
    {"cyc.db", 0, true},                     {"frq.db", FrequencyRecord::SIZE, false},
    {"rwy.db", RunwayRecord::SIZE, false},   {"ils.db", IlsRecord::SIZE, false},
};

// One per build of the program (HP 100LX, HP 95LX, PC); the same records in each.
constexpr const char* CHECKSUM_FILES[] = {"chk100.db", "chk95.db", "chkpc.db"};

struct OutputFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// The twelve files of the integrity list, in its order, then the three checksum files.
std::vector<OutputFile> database_files(const Database& db);

}  // namespace crvdb
