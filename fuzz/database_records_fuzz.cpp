// The database's record readers on any bytes: the input is taken as wp.db (the ident
// search, and with itself as rwy.db the nearest airports' index), as NAME.DB, as AWY.DB
// (the airway search) and as a file of each record layout, and what is read is turned
// into the texts the screens show.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/data_files.h"
#include "db/airport_index.h"
#include "db/airway_file.h"
#include "db/designator.h"
#include "db/facility_types.h"
#include "db/frequency_kinds.h"
#include "db/name_files.h"
#include "db/records.h"
#include "db/sorted_search.h"
#include "db/waypoint_lookup.h"
#include "fuzz_input.h"

namespace {

// Every record of the layout in the file, decoded.
template <typename Record>
void decode_every(std::FILE* file) {
  std::uint8_t bytes[Record::SIZE];
  Record record;
  for (long index = 0; read_record_at(file, index, Record::SIZE, bytes); ++index)
    decode_record(bytes, record);
}

void search_idents(std::FILE* file) {
  db_files.wp = file;
  for (const char* ident : {"KBOS ", "A    ", "\xff\xff\xff\xff\xff", "     "}) {
    Waypoint waypoint;
    for (int mode = FIND_FIRST; find_waypoint(ident, waypoint, mode); mode = FIND_NEXT) {
      facility_type_name(waypoint.type);
    }
  }
  db_files.wp = nullptr;
}

// The nearest airports of every kind round a few points, the file as wp.db and rwy.db.
void nearest_airports(std::FILE* file) {
  AirportIndex index;
  index.build(file, file);
  for (const double lat : {0.0, 42.0, 90.0, -90.0}) {
    AirportQuery query;
    query.lat = lat;
    query.lon = lat == 42.0 ? 71.0 : -180.0;
    query.kinds = AIRPORT_KIND_LAND | AIRPORT_KIND_HELI | AIRPORT_KIND_WATER;
    query.min_runway_ft = lat == 0.0 ? 3000 : 0;
    for (const NearbyAirport& a : index.nearest(query, 9)) facility_type_name(a.waypoint.type);
  }
}

void read_names(std::FILE* file) {
  NameRecord name;
  for (std::uint16_t number = 1; number < 64 && read_name_record(file, number, name); ++number)
    name_text(name);
}

void search_airways(std::FILE* file) {
  for (const char* airway : {"V1   ", "J2   ", "\0\0\0\0\0"}) {
    long first = 0;
    if (find_airway(file, airway, first) != AirwaySearch::found) continue;
    AirwayPoint point;
    long index = first;
    while (index < first + 64 && read_airway_point(file, index, point)) ++index;
  }
}

void describe_runways(std::FILE* file) {
  std::uint8_t bytes[RunwayRecord::SIZE];
  RunwayRecord runway;
  for (long index = 0; read_record_at(file, index, RunwayRecord::SIZE, bytes); ++index) {
    decode_record(bytes, runway);
    runway_name(runway.designator);
    opposite_designator(runway.designator);
  }
  std::uint8_t frequency_bytes[FrequencyRecord::SIZE];
  FrequencyRecord frequency;
  for (long index = 0; read_record_at(file, index, FrequencyRecord::SIZE, frequency_bytes); ++index) {
    decode_record(frequency_bytes, frequency);
    frequency_kind_text(frequency.kind);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = fuzz::input_file(data, size);
  if (!file) return 0;
  search_idents(file);
  nearest_airports(file);
  read_names(file);
  search_airways(file);
  describe_runways(file);
  decode_every<Waypoint>(file);
  decode_every<IlsRecord>(file);
  decode_every<GeoRecord>(file);
  decode_every<MapRecord>(file);
  decode_every<SuaHeader>(file);
  decode_every<SuaElement>(file);
  decode_every<AlertRecord>(file);
  std::fclose(file);
  return 0;
}
