// Database files made of records for the lookup, search, user waypoint and information
// page tests: a card directory that is the current directory while a test runs, with
// wp.db open as start-up leaves it.
#pragma once
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/data_files.h"
#include "db/fields.h"
#include "db/records.h"
#include "support/program_run.h"

template <typename Record>
std::string encode_all(const std::vector<Record>& records) {
  std::string bytes;
  for (const Record& record : records) {
    std::uint8_t buffer[Record::SIZE];
    encode_record(record, buffer);
    bytes.append(reinterpret_cast<const char*>(buffer), Record::SIZE);
  }
  return bytes;
}

inline Waypoint make_waypoint(std::uint8_t type, const char* ident, double lat_deg = 0.0,
                              double lon_deg = 0.0, int mag_var = 0) {
  Waypoint w;
  w.type = type;
  set_padded(w.ident, ident);
  w.lat = to_db_units(lat_deg);
  w.lon = to_db_units(lon_deg);
  w.mag_var = static_cast<std::int8_t>(mag_var);
  return w;
}

inline NameRecord make_name(const char* text, std::uint16_t wp_rec) {
  NameRecord n;
  set_padded(n.text, text);
  n.wp_rec = wp_rec;
  return n;
}

inline std::string ident_of(const Waypoint& w) { return std::string(w.ident, 5); }

class CardDir {
 public:
  CardDir() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
  }
  ~CardDir() {
    close_wp();
    std::filesystem::current_path(previous_);
  }
  CardDir(const CardDir&) = delete;
  CardDir& operator=(const CardDir&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

  void write(const std::string& name, const std::string& bytes) const {
    write_file(dir_ / name, bytes);
  }
  template <typename Record>
  void write(const std::string& name, const std::vector<Record>& records) const {
    write(name, encode_all(records));
  }
  std::string read(const std::string& name) const { return read_file(dir_ / name); }

  // Writes wp.db and holds it open in db_files.wp.
  void write_wp(const std::string& bytes) {
    close_wp();
    write("wp.db", bytes);
    db_files.wp = std::fopen((dir_ / "wp.db").c_str(), "rb");
  }
  void write_wp(const std::vector<Waypoint>& records) { write_wp(encode_all(records)); }

 private:
  void close_wp() {
    if (db_files.wp) std::fclose(db_files.wp);
    db_files.wp = nullptr;
  }
  TempDir dir_;
  std::filesystem::path previous_;
};
