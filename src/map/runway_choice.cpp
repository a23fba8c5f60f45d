#include "map/runway_choice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "db/designator.h"
#include "db/sorted_search.h"
#include "map/command_interpreter.h"
#include "map/command_strip.h"
#include "map/display_state.h"
#include "platform/files.h"

namespace {

bool has_geometry(const RunwayRecord& runway) { return runway.length != 0 && runway.lat != 0; }

// The typed runway end in the form the names are made in: "9" and "09" both read "09".
std::string runway_end_text(const char* typed) {
  if (const auto designator = parse_runway_name(typed)) return runway_name(*designator);
  return typed;
}

void keep_name(const std::string& name) {
  std::snprintf(ref_line.rwy_name, sizeof ref_line.rwy_name, "%.3s", name.c_str());
}

// The approach of the airport whose runway end is `end`, into ref_line.ils_rec.
bool read_ils(const std::string& end) {
  RefLine& r = ref_line;
  if (r.ils_count == 0 || r.ils_first == 0) return false;
  std::FILE* file = pal::dos_fopen("ils.db", "rb");
  if (!file) return false;
  bool found = false;
  std::uint8_t bytes[IlsRecord::SIZE];
  for (long k = 0; k < r.ils_count && !found; ++k) {
    if (!read_record_at(file, r.ils_first - 1L + k, IlsRecord::SIZE, bytes)) break;
    decode_record(bytes, r.ils_rec);
    found = runway_name(r.ils_rec.designator) == end;
  }
  std::fclose(file);
  return found;
}

}  // namespace

void choose_runway(const char* typed, char kind) {
  RefLine& r = ref_line;
  std::FILE* file = r.rwy_first != 0 ? pal::dos_fopen("rwy.db", "rb") : nullptr;
  if (!file) {
    set_prompt(PROMPT_NO_DATA);
    return;
  }
  const bool every_runway = typed[0] == '*';
  const std::string end = runway_end_text(typed);
  r.rwy_selected = RWY_ALL;
  bool geometry = false;
  const int count = std::min<int>(r.rwy_count, REF_MAX_RUNWAYS);
  std::uint8_t bytes[RunwayRecord::SIZE];
  for (int k = 0; k < REF_MAX_RUNWAYS; ++k) {
    RunwayRecord& runway = r.runways[k];
    // Slots past the airport's runways, or past the end of the file, hold no runway.
    runway = RunwayRecord{};
    if (k >= count || !read_record_at(file, r.rwy_first - 1L + k, RunwayRecord::SIZE, bytes))
      continue;
    decode_record(bytes, runway);
    if (every_runway) {
      geometry = geometry || has_geometry(runway);
    } else if (runway_name(runway.designator) == end) {
      r.rwy_selected = static_cast<std::int16_t>(k + 1);
      keep_name(end);
      geometry = has_geometry(runway);
    } else if (runway_name(opposite_designator(runway.designator)) == end) {
      r.rwy_selected = static_cast<std::int16_t>(-(k + 1));
      keep_name(end);
      geometry = has_geometry(runway);
    }
  }
  std::fclose(file);

  const bool matched = every_runway || r.rwy_selected != RWY_ALL;
  // An approach belongs to one typed runway end: "*" has none.
  const bool approach = kind != 'I' || (!every_runway && matched && geometry && read_ils(end));
  if (!matched || !geometry || !approach) {
    set_prompt(PROMPT_NO_DATA);
    return;
  }
  r.ref_type = kind;
  set_prompt(PROMPT_COMMAND);
  if (!every_runway) fast_track();
}
