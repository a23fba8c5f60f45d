// Small map and airspace files written by the tests: geo.db, map.db, sua.db and ele.db
// from records, opened as the program holds them.
#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/data_files.h"
#include "db/records.h"
#include "support/program_run.h"
#include "support/test_host.h"

template <class Record>
std::string record_bytes(const std::vector<Record>& records) {
  std::string bytes(records.size() * Record::SIZE, '\0');
  for (std::size_t k = 0; k < records.size(); ++k)
    encode_record(records[k], reinterpret_cast<std::uint8_t*>(&bytes[k * Record::SIZE]));
  return bytes;
}

inline MapRecord map_record(std::uint8_t type, const char* ident, std::uint16_t dist = 0, std::int16_t brg = 0) {
  MapRecord r;
  r.type = type;
  for (int k = 0; k < 5 && ident[k]; ++k) r.ident[k] = ident[k];
  r.dist = dist;
  r.brg = brg;
  return r;
}

inline SuaHeader sua_header(const char* ident, std::uint16_t first, std::uint16_t count) {
  SuaHeader h;
  for (int k = 0; k < 5 && ident[k]; ++k) h.ident[k] = ident[k];
  h.first_element = first;
  h.element_count = count;
  h.min_lat = -9000;
  h.max_lat = 9000;
  h.min_lon = -18000;
  h.max_lon = 18000;
  return h;
}

inline SuaElement sua_element(std::uint8_t kind, const char* label = "") {
  SuaElement e;
  e.kind = kind;
  e.radius = 100;
  int k = 0;
  for (; k < 12 && label[k]; ++k) e.label_text[k] = label[k];
  for (; k < 12; ++k) e.label_text[k] = ' ';
  return e;
}

// Writes the file and opens it into `held` (closing what was held before).
inline void hold_file(std::FILE*& held, const std::filesystem::path& path, const std::string& bytes) {
  write_file(path, bytes);
  if (held) std::fclose(held);
  held = std::fopen(path.c_str(), "rb");
}

inline void release_held_files() {
  for (std::FILE** f : {&db_files.geo, &db_files.map, &db_files.sua, &db_files.ele}) {
    if (*f) std::fclose(*f);
    *f = nullptr;
  }
}

// A host that writes the text screen to standard error when the program ends, so that a
// death test can read the fatal-error box.
class ScreenOnExitHost : public TestHost {
 public:
  void shutdown(int) override { std::fputs(screen_text().c_str(), stderr); }
};

// Runs `work` with Enter ready for the fatal-error box.
template <class Work>
void run_to_fatal_box(Work work) {
  ScreenOnExitHost host;
  host.type("{Enter}");
  work();
}
