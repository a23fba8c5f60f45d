// The records of the database files, one definition each, shared by the program's readers
// and by crvdb, which writes them.
//
// Every file is a sequence of fixed-length little-endian records with no header. The
// structs below hold a record's fields in host form; encode_record and decode_record turn
// them into and out of the exact bytes of the file, field by field, so nothing depends on
// how the compiler lays a struct out. Each struct's SIZE is its record length in the file.
//
// Common encodings: positions are signed counts of 1/36000 degree, latitude north
// positive and longitude WEST positive; magnetic variation is whole degrees, WEST
// positive; frequencies are single-precision floats in MHz; idents and texts are blank
// padded without a terminator; record numbers are 1-based with 0 meaning none.
#pragma once
#include <cstddef>
#include <cstdint>

// wp.db and USER.DB: one airport, navaid, intersection or user waypoint. wp.db is sorted
// on the ident, byte by byte as unsigned characters.
struct Waypoint {
  static constexpr std::size_t SIZE = 30;
  std::uint8_t type = 0;  // facility type code (db/facility_types.h)
  char ident[5] = {' ', ' ', ' ', ' ', ' '};
  std::int32_t lat = 0;
  std::int32_t lon = 0;
  std::int8_t mag_var = 0;
  std::uint8_t runway_count = 0;
  std::uint16_t first_runway = 0;  // rwy.db record number
  std::uint16_t name_rec = 0;      // NAME.DB record number
  std::uint16_t city_rec = 0;      // CITY.DB record number
  std::int16_t elevation = 0;      // feet
  std::uint16_t first_ils = 0;     // ils.db record number
  std::uint8_t ils_count = 0;
  std::uint8_t freq_count = 0;
  std::uint16_t first_freq = 0;  // frq.db record number
};

// NAME.DB (facility names) and CITY.DB (city names): one text of one facility, sorted on
// the text so that every text with a given prefix is consecutive.
struct NameRecord {
  static constexpr std::size_t SIZE = 32;
  static constexpr std::size_t TEXT_SIZE = 30;
  // Upper case letters, digits and blanks, blank padded; readers use the first 29.
  char text[TEXT_SIZE] = {};
  std::uint16_t wp_rec = 0;  // wp.db record number
};

// AWY.DB: one point of one airway. Sorted on the airway name; the points of one airway
// are consecutive and in route order.
struct AirwayPoint {
  static constexpr std::size_t SIZE = 22;
  char airway[5] = {' ', ' ', ' ', ' ', ' '};
  char keep = ' ';  // AIRWAY_KEEP: never dropped when straight runs are thinned
  char fix[5] = {' ', ' ', ' ', ' ', ' '};
  std::uint8_t gap = 0;   // nonzero: discontinuous between this point and the next
  std::int16_t mea = 0;   // feet, of the segment to the next point; 0 none
  std::int32_t lat = 0;
  std::int32_t lon = 0;
};
constexpr char AIRWAY_KEEP = 'N';

// rwy.db: one runway, described from the end its designator names.
struct RunwayRecord {
  static constexpr std::size_t SIZE = 14;
  std::int16_t length = 0;   // feet; 0 means no geometry is known
  std::int16_t heading = 0;  // true, whole degrees, from the designator's end
  std::int32_t lat = 0;      // that end's threshold; 0 means no position
  std::int32_t lon = 0;
  std::uint8_t designator = 0;  // packed (db/designator.h)
};

// ils.db: one instrument approach of a facility.
struct IlsRecord {
  static constexpr std::size_t SIZE = 48;
  std::uint8_t designator = 0;  // packed designator of the runway served
  std::uint8_t kind = 0;        // ILS_KIND_*: low 7 bits 3 or 6 "MLS", 4 "LDA", else "LOC"
  float course = 0.0F;          // approach course, true degrees
  float freq = 0.0F;            // MHz
  std::int32_t lat = 0;         // the point the course line is drawn from
  std::int32_t lon = 0;
  std::int32_t fix_lat = 0;  // the approach fix on the course; 0 none
  std::int32_t fix_lon = 0;
  std::int16_t fix_value = 0;  // shown beside the fix ident; 0 shows the ident alone
  char fix_ident[5] = {' ', ' ', ' ', ' ', ' '};
};
constexpr std::uint8_t ILS_KIND_MLS = 3;
constexpr std::uint8_t ILS_KIND_LDA = 4;
constexpr std::uint8_t ILS_KIND_MLS_ALT = 6;

// frq.db: one communication frequency of a facility.
struct FrequencyRecord {
  static constexpr std::size_t SIZE = 6;
  std::int8_t kind = 0;  // 1 to 16 (db/frequency_kinds.h)
  float freq = 0.0F;     // MHz
};

// geo.db: the index of the half-degree map cells, sorted by key.
struct GeoRecord {
  static constexpr std::size_t SIZE = 8;
  std::uint32_t key = 0;    // lat_cell x 720 + lon_cell (db/map_cells.h)
  std::uint16_t count = 0;  // map.db records of the cell
  std::uint16_t first = 0;  // 0-based map.db index of the cell's first record
};

// map.db: one point feature, placed from its cell's reference corner.
struct MapRecord {
  static constexpr std::size_t SIZE = 10;
  std::uint8_t type = 0;  // facility type code, or MAP_SUA_REFERENCE
  char ident[5] = {' ', ' ', ' ', ' ', ' '};  // for MAP_SUA_REFERENCE the airspace ident
  std::uint16_t dist = 0;  // hundredths of a nautical mile from the corner
  std::int16_t brg = 0;    // true bearing from the corner, tenths of a degree, 0 to 3599
};
// A map.db feature that makes the map load an airspace of sua.db.
constexpr std::uint8_t MAP_SUA_REFERENCE = 'S';

// sua.db: one airspace, sorted by ident; its elements are consecutive in ele.db.
struct SuaHeader {
  static constexpr std::size_t SIZE = 26;
  std::uint8_t unused = 0;
  char ident[5] = {' ', ' ', ' ', ' ', ' '};
  float origin_lat = 0.0F;  // degrees, north positive
  float origin_lon = 0.0F;  // degrees, west positive
  std::uint16_t first_element = 0;  // ele.db record number
  std::uint16_t element_count = 0;
  std::int16_t min_lat = 0;  // bounding box, hundredths of a degree (longitude west positive)
  std::int16_t min_lon = 0;
  std::int16_t max_lat = 0;
  std::int16_t max_lon = 0;
};

// ele.db: one drawing element of an airspace. Positions are polar offsets in the units of
// map.db: hundredths of a nautical mile and tenths of a degree true. Which of the
// kind-dependent fields a record carries depends on its kind.
struct SuaElement {
  static constexpr std::size_t SIZE = 18;
  static constexpr std::size_t LABEL_SIZE = 12;
  std::uint8_t kind = 0;   // SUA_ARC, SUA_CIRCLE, SUA_LINE, SUA_LABEL, or their detail forms
  std::uint16_t dist = 0;  // the element's point from the airspace's origin
  std::int16_t brg = 0;
  std::uint16_t radius = 0;  // arc, circle: hundredths of a nautical mile
  float arc_start = 0.0F;    // arc: bearings from the centre, degrees true, drawn clockwise
  float arc_end = 0.0F;
  std::uint16_t dist2 = 0;  // line: the second point from the first
  std::int16_t brg2 = 0;
  char label_text[LABEL_SIZE] = {};  // label: blank padded, "/" splits two lines
};
constexpr std::uint8_t SUA_ARC = 'A';
constexpr std::uint8_t SUA_CIRCLE = 'C';
constexpr std::uint8_t SUA_LINE = 'L';
constexpr std::uint8_t SUA_LABEL = 'I';
// The lower-case form of a kind marks a detail element, left out at large map scales.
constexpr std::uint8_t sua_detail_kind(std::uint8_t kind) {
  return static_cast<std::uint8_t>(kind | 0x20);
}

// alert.db (a file of our own, beside sua.db and ele.db): what the airspace alerts need
// of each airspace, as the OpenAir file gives it. One airspace is an ALERT_SPACE record,
// its ALERT_NAME and ALERT_LIMITS records, then ALERT_POINTS records holding its
// point_count points, three to a record (unused places zero). A polygon's points are its
// closed outline in order, arcs resolved into points, the last joined back to the first;
// a circle's one point is its centre.
struct AlertRecord {
  static constexpr std::size_t SIZE = 32;
  static constexpr std::size_t CLASS_SIZE = 8, NAME_SIZE = 31, FLOOR_SIZE = 15, CEILING_SIZE = 16;
  static constexpr std::size_t POINTS_PER_RECORD = 3;
  std::uint8_t kind = 0;  // ALERT_SPACE, ALERT_NAME, ALERT_LIMITS, ALERT_POINTS
  // ALERT_SPACE:
  std::uint8_t shape = 0;         // ALERT_POLYGON or ALERT_CIRCLE
  std::uint16_t point_count = 0;  // points in the ALERT_POINTS records that follow
  std::uint32_t radius = 0;       // circle: thousandths of a nautical mile
  char cls[CLASS_SIZE] = {};      // the class (AY, else AC), blank padded: "R", "CTR", "B"
  char icao_cls[CLASS_SIZE] = {};  // AC as written when AY gave the class, else blanks
  // ALERT_NAME: the name (AN); ALERT_LIMITS: floor (AL) and ceiling (AH) as written.
  char name[NAME_SIZE] = {};
  char floor[FLOOR_SIZE] = {};
  char ceiling[CEILING_SIZE] = {};
  // ALERT_POINTS: positions in 1/36000 degree, longitude west positive.
  std::int32_t lat[POINTS_PER_RECORD] = {};
  std::int32_t lon[POINTS_PER_RECORD] = {};
};
constexpr std::uint8_t ALERT_SPACE = 'S';
constexpr std::uint8_t ALERT_NAME = 'N';
constexpr std::uint8_t ALERT_LIMITS = 'L';
constexpr std::uint8_t ALERT_POINTS = 'P';
constexpr std::uint8_t ALERT_POLYGON = 'P';
constexpr std::uint8_t ALERT_CIRCLE = 'C';

// Exactly SIZE bytes are written or read at `bytes`.
void encode_record(const Waypoint& record, std::uint8_t* bytes);
void encode_record(const NameRecord& record, std::uint8_t* bytes);
void encode_record(const AirwayPoint& record, std::uint8_t* bytes);
void encode_record(const RunwayRecord& record, std::uint8_t* bytes);
void encode_record(const IlsRecord& record, std::uint8_t* bytes);
void encode_record(const FrequencyRecord& record, std::uint8_t* bytes);
void encode_record(const GeoRecord& record, std::uint8_t* bytes);
void encode_record(const MapRecord& record, std::uint8_t* bytes);
void encode_record(const SuaHeader& record, std::uint8_t* bytes);
void encode_record(const SuaElement& record, std::uint8_t* bytes);
void encode_record(const AlertRecord& record, std::uint8_t* bytes);

void decode_record(const std::uint8_t* bytes, Waypoint& record);
void decode_record(const std::uint8_t* bytes, NameRecord& record);
void decode_record(const std::uint8_t* bytes, AirwayPoint& record);
void decode_record(const std::uint8_t* bytes, RunwayRecord& record);
void decode_record(const std::uint8_t* bytes, IlsRecord& record);
void decode_record(const std::uint8_t* bytes, FrequencyRecord& record);
void decode_record(const std::uint8_t* bytes, GeoRecord& record);
void decode_record(const std::uint8_t* bytes, MapRecord& record);
void decode_record(const std::uint8_t* bytes, SuaHeader& record);
void decode_record(const std::uint8_t* bytes, SuaElement& record);
void decode_record(const std::uint8_t* bytes, AlertRecord& record);
