#include "db/records.h"

#include <bit>
#include <cstring>
#include <limits>

namespace {

// Little-endian field access at a byte offset of a record.
void put_u8(std::uint8_t* b, std::size_t at, std::uint8_t v) { b[at] = v; }
void put_u16(std::uint8_t* b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put_u32(std::uint8_t* b, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void put_i8(std::uint8_t* b, std::size_t at, std::int8_t v) {
  put_u8(b, at, static_cast<std::uint8_t>(v));
}
void put_i16(std::uint8_t* b, std::size_t at, std::int16_t v) {
  put_u16(b, at, static_cast<std::uint16_t>(v));
}
void put_i32(std::uint8_t* b, std::size_t at, std::int32_t v) {
  put_u32(b, at, static_cast<std::uint32_t>(v));
}
void put_f32(std::uint8_t* b, std::size_t at, float v) {
  static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);
  put_u32(b, at, std::bit_cast<std::uint32_t>(v));
}
void put_chars(std::uint8_t* b, std::size_t at, const char* text, std::size_t n) {
  std::memcpy(b + at, text, n);
}

std::uint8_t get_u8(const std::uint8_t* b, std::size_t at) { return b[at]; }
std::uint16_t get_u16(const std::uint8_t* b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t get_u32(const std::uint8_t* b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
  return v;
}
std::int8_t get_i8(const std::uint8_t* b, std::size_t at) {
  return static_cast<std::int8_t>(get_u8(b, at));
}
std::int16_t get_i16(const std::uint8_t* b, std::size_t at) {
  return static_cast<std::int16_t>(get_u16(b, at));
}
std::int32_t get_i32(const std::uint8_t* b, std::size_t at) {
  return static_cast<std::int32_t>(get_u32(b, at));
}
float get_f32(const std::uint8_t* b, std::size_t at) {
  return std::bit_cast<float>(get_u32(b, at));
}
void get_chars(const std::uint8_t* b, std::size_t at, char* text, std::size_t n) {
  std::memcpy(text, b + at, n);
}

// Field offsets of each file; the static_asserts tie each layout's last field to its
// record length, so a field that moves or grows cannot go unnoticed.
namespace wp {
constexpr std::size_t TYPE = 0, IDENT = 1, LAT = 6, LON = 10, MAG_VAR = 14, RUNWAY_COUNT = 15,
                      FIRST_RUNWAY = 16, NAME_REC = 18, CITY_REC = 20, ELEVATION = 22,
                      FIRST_ILS = 24, ILS_COUNT = 26, FREQ_COUNT = 27, FIRST_FREQ = 28;
static_assert(IDENT + 5 == LAT && FIRST_FREQ + 2 == Waypoint::SIZE);
}  // namespace wp
namespace name {
constexpr std::size_t TEXT = 0, WP_REC = 30;
static_assert(TEXT + NameRecord::TEXT_SIZE == WP_REC && WP_REC + 2 == NameRecord::SIZE);
}  // namespace name
namespace awy {
constexpr std::size_t AIRWAY = 0, KEEP = 5, FIX = 6, GAP = 11, MEA = 12, LAT = 14, LON = 18;
static_assert(FIX + 5 == GAP && LON + 4 == AirwayPoint::SIZE);
}  // namespace awy
namespace rwy {
constexpr std::size_t LENGTH = 0, HEADING = 2, LAT = 4, LON = 8, DESIGNATOR = 12;
static_assert(DESIGNATOR + 2 == RunwayRecord::SIZE);  // one byte unused at the end
}  // namespace rwy
namespace ils {
constexpr std::size_t DESIGNATOR = 0, KIND = 1, COURSE = 2, FREQ = 6, LAT = 10, LON = 14,
                      FIX_LAT = 32, FIX_LON = 36, FIX_VALUE = 40, FIX_IDENT = 42;
static_assert(LON + 4 + 14 == FIX_LAT && FIX_IDENT + 5 + 1 == IlsRecord::SIZE);
}  // namespace ils
namespace frq {
constexpr std::size_t KIND = 0, FREQ = 2;
static_assert(FREQ + 4 == FrequencyRecord::SIZE);
}  // namespace frq
namespace geo {
constexpr std::size_t KEY = 0, COUNT = 4, FIRST = 6;
static_assert(FIRST + 2 == GeoRecord::SIZE);
}  // namespace geo
namespace map {
constexpr std::size_t TYPE = 0, IDENT = 1, DIST = 6, BRG = 8;
static_assert(BRG + 2 == MapRecord::SIZE);
}  // namespace map
namespace sua {
constexpr std::size_t IDENT = 1, ORIGIN_LAT = 6, ORIGIN_LON = 10, FIRST_ELEMENT = 14,
                      ELEMENT_COUNT = 16, MIN_LAT = 18, MIN_LON = 20, MAX_LAT = 22,
                      MAX_LON = 24;
static_assert(MAX_LON + 2 == SuaHeader::SIZE);
}  // namespace sua
namespace ele {
constexpr std::size_t KIND = 0, DIST = 2, BRG = 4, RADIUS = 6, ARC_START = 10, ARC_END = 14,
                      DIST2 = 6, BRG2 = 8, LABEL = 6;
static_assert(ARC_END + 4 == SuaElement::SIZE && LABEL + SuaElement::LABEL_SIZE == SuaElement::SIZE);
}  // namespace ele
namespace alert {
constexpr std::size_t KIND = 0, SHAPE = 1, POINT_COUNT = 2, RADIUS = 4, CLASS = 8, ICAO_CLASS = 16, NAME = 1,
                      FLOOR = 1, CEILING = 16, POINTS = 8;
static_assert(CLASS + AlertRecord::CLASS_SIZE == ICAO_CLASS && ICAO_CLASS + AlertRecord::CLASS_SIZE == 24 && NAME + AlertRecord::NAME_SIZE == AlertRecord::SIZE &&
              FLOOR + AlertRecord::FLOOR_SIZE == CEILING && CEILING + AlertRecord::CEILING_SIZE == AlertRecord::SIZE &&
              POINTS + 8 * AlertRecord::POINTS_PER_RECORD == AlertRecord::SIZE);
}  // namespace alert

std::uint8_t upper_kind(std::uint8_t kind) {
  return (kind >= 'a' && kind <= 'z') ? static_cast<std::uint8_t>(kind - 0x20) : kind;
}

}  // namespace

void encode_record(const Waypoint& r, std::uint8_t* b) {
  std::memset(b, 0, Waypoint::SIZE);
  put_u8(b, wp::TYPE, r.type);
  put_chars(b, wp::IDENT, r.ident, 5);
  put_i32(b, wp::LAT, r.lat);
  put_i32(b, wp::LON, r.lon);
  put_i8(b, wp::MAG_VAR, r.mag_var);
  put_u8(b, wp::RUNWAY_COUNT, r.runway_count);
  put_u16(b, wp::FIRST_RUNWAY, r.first_runway);
  put_u16(b, wp::NAME_REC, r.name_rec);
  put_u16(b, wp::CITY_REC, r.city_rec);
  put_i16(b, wp::ELEVATION, r.elevation);
  put_u16(b, wp::FIRST_ILS, r.first_ils);
  put_u8(b, wp::ILS_COUNT, r.ils_count);
  put_u8(b, wp::FREQ_COUNT, r.freq_count);
  put_u16(b, wp::FIRST_FREQ, r.first_freq);
}

void decode_record(const std::uint8_t* b, Waypoint& r) {
  r.type = get_u8(b, wp::TYPE);
  get_chars(b, wp::IDENT, r.ident, 5);
  r.lat = get_i32(b, wp::LAT);
  r.lon = get_i32(b, wp::LON);
  r.mag_var = get_i8(b, wp::MAG_VAR);
  r.runway_count = get_u8(b, wp::RUNWAY_COUNT);
  r.first_runway = get_u16(b, wp::FIRST_RUNWAY);
  r.name_rec = get_u16(b, wp::NAME_REC);
  r.city_rec = get_u16(b, wp::CITY_REC);
  r.elevation = get_i16(b, wp::ELEVATION);
  r.first_ils = get_u16(b, wp::FIRST_ILS);
  r.ils_count = get_u8(b, wp::ILS_COUNT);
  r.freq_count = get_u8(b, wp::FREQ_COUNT);
  r.first_freq = get_u16(b, wp::FIRST_FREQ);
}

void encode_record(const NameRecord& r, std::uint8_t* b) {
  put_chars(b, name::TEXT, r.text, NameRecord::TEXT_SIZE);
  put_u16(b, name::WP_REC, r.wp_rec);
}

void decode_record(const std::uint8_t* b, NameRecord& r) {
  get_chars(b, name::TEXT, r.text, NameRecord::TEXT_SIZE);
  r.wp_rec = get_u16(b, name::WP_REC);
}

void encode_record(const AirwayPoint& r, std::uint8_t* b) {
  put_chars(b, awy::AIRWAY, r.airway, 5);
  put_u8(b, awy::KEEP, static_cast<std::uint8_t>(r.keep));
  put_chars(b, awy::FIX, r.fix, 5);
  put_u8(b, awy::GAP, r.gap);
  put_i16(b, awy::MEA, r.mea);
  put_i32(b, awy::LAT, r.lat);
  put_i32(b, awy::LON, r.lon);
}

void decode_record(const std::uint8_t* b, AirwayPoint& r) {
  get_chars(b, awy::AIRWAY, r.airway, 5);
  r.keep = static_cast<char>(get_u8(b, awy::KEEP));
  get_chars(b, awy::FIX, r.fix, 5);
  r.gap = get_u8(b, awy::GAP);
  r.mea = get_i16(b, awy::MEA);
  r.lat = get_i32(b, awy::LAT);
  r.lon = get_i32(b, awy::LON);
}

void encode_record(const RunwayRecord& r, std::uint8_t* b) {
  std::memset(b, 0, RunwayRecord::SIZE);
  put_i16(b, rwy::LENGTH, r.length);
  put_i16(b, rwy::HEADING, r.heading);
  put_i32(b, rwy::LAT, r.lat);
  put_i32(b, rwy::LON, r.lon);
  put_u8(b, rwy::DESIGNATOR, r.designator);
}

void decode_record(const std::uint8_t* b, RunwayRecord& r) {
  r.length = get_i16(b, rwy::LENGTH);
  r.heading = get_i16(b, rwy::HEADING);
  r.lat = get_i32(b, rwy::LAT);
  r.lon = get_i32(b, rwy::LON);
  r.designator = get_u8(b, rwy::DESIGNATOR);
}

void encode_record(const IlsRecord& r, std::uint8_t* b) {
  std::memset(b, 0, IlsRecord::SIZE);
  put_u8(b, ils::DESIGNATOR, r.designator);
  put_u8(b, ils::KIND, r.kind);
  put_f32(b, ils::COURSE, r.course);
  put_f32(b, ils::FREQ, r.freq);
  put_i32(b, ils::LAT, r.lat);
  put_i32(b, ils::LON, r.lon);
  put_i32(b, ils::FIX_LAT, r.fix_lat);
  put_i32(b, ils::FIX_LON, r.fix_lon);
  put_i16(b, ils::FIX_VALUE, r.fix_value);
  put_chars(b, ils::FIX_IDENT, r.fix_ident, 5);
}

void decode_record(const std::uint8_t* b, IlsRecord& r) {
  r.designator = get_u8(b, ils::DESIGNATOR);
  r.kind = get_u8(b, ils::KIND);
  r.course = get_f32(b, ils::COURSE);
  r.freq = get_f32(b, ils::FREQ);
  r.lat = get_i32(b, ils::LAT);
  r.lon = get_i32(b, ils::LON);
  r.fix_lat = get_i32(b, ils::FIX_LAT);
  r.fix_lon = get_i32(b, ils::FIX_LON);
  r.fix_value = get_i16(b, ils::FIX_VALUE);
  get_chars(b, ils::FIX_IDENT, r.fix_ident, 5);
}

void encode_record(const FrequencyRecord& r, std::uint8_t* b) {
  std::memset(b, 0, FrequencyRecord::SIZE);
  put_i8(b, frq::KIND, r.kind);
  put_f32(b, frq::FREQ, r.freq);
}

void decode_record(const std::uint8_t* b, FrequencyRecord& r) {
  r.kind = get_i8(b, frq::KIND);
  r.freq = get_f32(b, frq::FREQ);
}

void encode_record(const GeoRecord& r, std::uint8_t* b) {
  put_u32(b, geo::KEY, r.key);
  put_u16(b, geo::COUNT, r.count);
  put_u16(b, geo::FIRST, r.first);
}

void decode_record(const std::uint8_t* b, GeoRecord& r) {
  r.key = get_u32(b, geo::KEY);
  r.count = get_u16(b, geo::COUNT);
  r.first = get_u16(b, geo::FIRST);
}

void encode_record(const MapRecord& r, std::uint8_t* b) {
  put_u8(b, map::TYPE, r.type);
  put_chars(b, map::IDENT, r.ident, 5);
  put_u16(b, map::DIST, r.dist);
  put_i16(b, map::BRG, r.brg);
}

void decode_record(const std::uint8_t* b, MapRecord& r) {
  r.type = get_u8(b, map::TYPE);
  get_chars(b, map::IDENT, r.ident, 5);
  r.dist = get_u16(b, map::DIST);
  r.brg = get_i16(b, map::BRG);
}

void encode_record(const SuaHeader& r, std::uint8_t* b) {
  put_u8(b, 0, r.unused);
  put_chars(b, sua::IDENT, r.ident, 5);
  put_f32(b, sua::ORIGIN_LAT, r.origin_lat);
  put_f32(b, sua::ORIGIN_LON, r.origin_lon);
  put_u16(b, sua::FIRST_ELEMENT, r.first_element);
  put_u16(b, sua::ELEMENT_COUNT, r.element_count);
  put_i16(b, sua::MIN_LAT, r.min_lat);
  put_i16(b, sua::MIN_LON, r.min_lon);
  put_i16(b, sua::MAX_LAT, r.max_lat);
  put_i16(b, sua::MAX_LON, r.max_lon);
}

void decode_record(const std::uint8_t* b, SuaHeader& r) {
  r.unused = get_u8(b, 0);
  get_chars(b, sua::IDENT, r.ident, 5);
  r.origin_lat = get_f32(b, sua::ORIGIN_LAT);
  r.origin_lon = get_f32(b, sua::ORIGIN_LON);
  r.first_element = get_u16(b, sua::FIRST_ELEMENT);
  r.element_count = get_u16(b, sua::ELEMENT_COUNT);
  r.min_lat = get_i16(b, sua::MIN_LAT);
  r.min_lon = get_i16(b, sua::MIN_LON);
  r.max_lat = get_i16(b, sua::MAX_LAT);
  r.max_lon = get_i16(b, sua::MAX_LON);
}

// Only the fields of the element's own kind reach the file; the other bytes are zero.
void encode_record(const SuaElement& r, std::uint8_t* b) {
  std::memset(b, 0, SuaElement::SIZE);
  put_u8(b, ele::KIND, r.kind);
  put_u16(b, ele::DIST, r.dist);
  put_i16(b, ele::BRG, r.brg);
  switch (upper_kind(r.kind)) {
    case SUA_ARC:
    case SUA_CIRCLE:
      put_u16(b, ele::RADIUS, r.radius);
      put_f32(b, ele::ARC_START, r.arc_start);
      put_f32(b, ele::ARC_END, r.arc_end);
      break;
    case SUA_LINE:
      put_u16(b, ele::DIST2, r.dist2);
      put_i16(b, ele::BRG2, r.brg2);
      break;
    case SUA_LABEL:
      put_chars(b, ele::LABEL, r.label_text, SuaElement::LABEL_SIZE);
      break;
    default:
      break;
  }
}

void decode_record(const std::uint8_t* b, SuaElement& r) {
  r = SuaElement{};
  r.kind = get_u8(b, ele::KIND);
  r.dist = get_u16(b, ele::DIST);
  r.brg = get_i16(b, ele::BRG);
  switch (upper_kind(r.kind)) {
    case SUA_ARC:
    case SUA_CIRCLE:
      r.radius = get_u16(b, ele::RADIUS);
      r.arc_start = get_f32(b, ele::ARC_START);
      r.arc_end = get_f32(b, ele::ARC_END);
      break;
    case SUA_LINE:
      r.dist2 = get_u16(b, ele::DIST2);
      r.brg2 = get_i16(b, ele::BRG2);
      break;
    case SUA_LABEL:
      get_chars(b, ele::LABEL, r.label_text, SuaElement::LABEL_SIZE);
      break;
    default:
      break;
  }
}

void encode_record(const AlertRecord& r, std::uint8_t* b) {
  std::memset(b, 0, AlertRecord::SIZE);
  put_u8(b, alert::KIND, r.kind);
  switch (r.kind) {
    case ALERT_SPACE:
      put_u8(b, alert::SHAPE, r.shape);
      put_u16(b, alert::POINT_COUNT, r.point_count);
      put_u32(b, alert::RADIUS, r.radius);
      put_chars(b, alert::CLASS, r.cls, AlertRecord::CLASS_SIZE);
      put_chars(b, alert::ICAO_CLASS, r.icao_cls, AlertRecord::CLASS_SIZE);
      break;
    case ALERT_NAME: put_chars(b, alert::NAME, r.name, AlertRecord::NAME_SIZE); break;
    case ALERT_LIMITS:
      put_chars(b, alert::FLOOR, r.floor, AlertRecord::FLOOR_SIZE);
      put_chars(b, alert::CEILING, r.ceiling, AlertRecord::CEILING_SIZE);
      break;
    case ALERT_POINTS:
      for (std::size_t i = 0; i < AlertRecord::POINTS_PER_RECORD; ++i) {
        put_i32(b, alert::POINTS + 8 * i, r.lat[i]);
        put_i32(b, alert::POINTS + 8 * i + 4, r.lon[i]);
      }
      break;
    default: break;
  }
}

void decode_record(const std::uint8_t* b, AlertRecord& r) {
  r = AlertRecord{};
  r.kind = get_u8(b, alert::KIND);
  switch (r.kind) {
    case ALERT_SPACE:
      r.shape = get_u8(b, alert::SHAPE);
      r.point_count = get_u16(b, alert::POINT_COUNT);
      r.radius = get_u32(b, alert::RADIUS);
      get_chars(b, alert::CLASS, r.cls, AlertRecord::CLASS_SIZE);
      get_chars(b, alert::ICAO_CLASS, r.icao_cls, AlertRecord::CLASS_SIZE);
      break;
    case ALERT_NAME: get_chars(b, alert::NAME, r.name, AlertRecord::NAME_SIZE); break;
    case ALERT_LIMITS:
      get_chars(b, alert::FLOOR, r.floor, AlertRecord::FLOOR_SIZE);
      get_chars(b, alert::CEILING, r.ceiling, AlertRecord::CEILING_SIZE);
      break;
    case ALERT_POINTS:
      for (std::size_t i = 0; i < AlertRecord::POINTS_PER_RECORD; ++i) {
        r.lat[i] = get_i32(b, alert::POINTS + 8 * i);
        r.lon[i] = get_i32(b, alert::POINTS + 8 * i + 4);
      }
      break;
    default: break;
  }
}
