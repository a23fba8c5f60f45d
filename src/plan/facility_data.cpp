#include "plan/facility_data.h"

#include <algorithm>
#include <cstdio>

#include "app/startup.h"
#include "db/designator.h"
#include "db/name_files.h"
#include "db/sorted_search.h"
#include "platform/files.h"

namespace {

// Reads up to `limit` consecutive records from 1-based record `first` of a file of the
// current directory, handing each to `take`; stops at the end of the file.
template <typename Record, typename Take>
void read_list(const char* file_name, std::uint16_t first, std::size_t count, std::size_t limit,
               Take take) {
  if (count == 0 || first == 0) return;
  std::FILE* file = pal::dos_fopen(file_name, "rb");
  if (!file) return;
  std::uint8_t bytes[Record::SIZE];
  for (std::size_t k = 0; k < count && k < limit; ++k) {
    if (!read_record_at(file, first - 1L + static_cast<long>(k), Record::SIZE, bytes)) break;
    Record record;
    decode_record(bytes, record);
    if (!take(record)) break;
  }
  std::fclose(file);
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

}  // namespace

std::vector<FrequencyRecord> read_frequency_list(const Waypoint& waypoint) {
  std::vector<FrequencyRecord> list;
  // The count of records read is not limited: repeats do not take a place in the list.
  read_list<FrequencyRecord>("frq.db", waypoint.first_freq, waypoint.freq_count, waypoint.freq_count,
                             [&](const FrequencyRecord& record) {
                               const bool repeat = std::any_of(list.begin(), list.end(), [&](const FrequencyRecord& kept) {
                                 return kept.kind == record.kind && kept.freq == record.freq;
                               });
                               if (!repeat) list.push_back(record);
                               return list.size() < FACILITY_MAX_FREQUENCIES;
                             });
  std::stable_sort(list.begin(), list.end(),
                   [](const FrequencyRecord& a, const FrequencyRecord& b) { return a.kind < b.kind; });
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
  read_list<RunwayRecord>("rwy.db", w.first_runway, w.runway_count, FACILITY_MAX_RUNWAYS,
                          [&](const RunwayRecord& runway) {
                            facility.runways.push_back({runway_name(runway.designator),
                                                        runway_name(opposite_designator(runway.designator)),
                                                        runway.length});
                            return true;
                          });
  read_list<IlsRecord>("ils.db", w.first_ils, w.ils_count, FACILITY_MAX_APPROACHES,
                       [&](const IlsRecord& approach) {
                         facility.approach_ends.push_back(runway_name(approach.designator));
                         return true;
                       });
  facility.frequencies = read_frequency_list(w);
  return true;
}
