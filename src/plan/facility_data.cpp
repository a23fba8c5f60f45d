#include "plan/facility_data.h"

#include <algorithm>
#include <cstdio>

#include "app/data_files.h"
#include "db/designator.h"
#include "db/name_files.h"
#include "db/sorted_search.h"
#include "platform/files.h"

namespace {

// Up to `count` consecutive records from 1-based record `first` of a file of the current
// directory; fewer when the file ends first, none when it is missing.
template <typename Record>
std::vector<Record> read_records(const char* file_name, std::uint16_t first, std::size_t count) {
  std::vector<Record> records;
  if (count == 0 || first == 0) return records;
  std::FILE* file = pal::dos_fopen(file_name, "rb");
  if (!file) return records;
  std::uint8_t bytes[Record::SIZE];
  for (std::size_t k = 0; k < count; ++k) {
    if (!read_record_at(file, first - 1L + static_cast<long>(k), Record::SIZE, bytes)) break;
    decode_record(bytes, records.emplace_back());
  }
  std::fclose(file);
  return records;
}

std::string read_text(const char* file_name, std::uint16_t number) {
  if (number == 0) return {};
  std::FILE* file = open_name_file(file_name);
  if (!file) return {};
  NameRecord record;
  const bool read = read_name_record(file, number, record);
  std::fclose(file);
  return read ? name_text(record) : std::string();
}

bool same_frequency(const FrequencyRecord& a, const FrequencyRecord& b) {
  return a.kind == b.kind && a.freq == b.freq;
}

}  // namespace

std::vector<FrequencyRecord> read_frequency_list(const Waypoint& waypoint) {
  std::vector<FrequencyRecord> list;
  for (const FrequencyRecord& record :
       read_records<FrequencyRecord>("frq.db", waypoint.first_freq, waypoint.freq_count)) {
    if (list.size() == FACILITY_MAX_FREQUENCIES) break;
    const auto repeat = [&](const FrequencyRecord& kept) { return same_frequency(kept, record); };
    if (std::none_of(list.begin(), list.end(), repeat)) list.push_back(record);
  }
  const auto by_kind = [](const FrequencyRecord& a, const FrequencyRecord& b) {
    return a.kind < b.kind;
  };
  std::stable_sort(list.begin(), list.end(), by_kind);
  return list;
}

bool read_facility(std::uint16_t index, FacilityData& facility) {
  std::uint8_t bytes[Waypoint::SIZE];
  if (!read_record_at(db_files.wp, index, Waypoint::SIZE, bytes)) return false;
  facility = FacilityData{};
  decode_record(bytes, facility.waypoint);
  const Waypoint& w = facility.waypoint;
  facility.name = read_text(NAME_FILE_NAME, w.name_rec);
  facility.city = read_text(CITY_FILE_NAME, w.city_rec);
  const std::size_t runway_count = std::min<std::size_t>(w.runway_count, FACILITY_MAX_RUNWAYS);
  for (const RunwayRecord& runway :
       read_records<RunwayRecord>("rwy.db", w.first_runway, runway_count))
    facility.runways.push_back({runway_name(runway.designator),
                                runway_name(opposite_designator(runway.designator)),
                                runway.length});
  const std::size_t ils_count = std::min<std::size_t>(w.ils_count, FACILITY_MAX_APPROACHES);
  for (const IlsRecord& approach : read_records<IlsRecord>("ils.db", w.first_ils, ils_count))
    facility.approach_ends.push_back(runway_name(approach.designator));
  facility.frequencies = read_frequency_list(w);
  return true;
}
