// Helpers of the importer tests: temporary folders, running crvdb in-process, and reading
// a built database back record by record.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "db/fields.h"
#include "db/records.h"

namespace crvdb_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// crvdb with these arguments (without the program name), its output captured.
RunResult run_crvdb(const std::vector<std::string>& args);

struct BoundedRun {
  int status = -1;     // the exit status; 128 + the signal when it was killed
  std::string err;
  long peak_rss_mb = 0;
};

// The crvdb program as its own process with its address space limited to `limit_mb`
// (ulimit -v). Under AddressSanitizer, which reserves terabytes of address space at start,
// no such limit can be set: the run is then unlimited and its peak resident memory tells
// whether it stayed within the limit.
BoundedRun run_crvdb_bounded(const std::vector<std::string>& args, long limit_mb);
bool address_space_can_be_limited();

// Writes `count` copies of `line` as one gzip file.
void write_gzip_repeated(const std::string& path, const std::string& head, const std::string& line,
                         long count, const std::string& tail);

std::string fixture(const std::string& name);

// Builds the test world into `out` with the region box of the fixtures' README.
RunResult build_fixture_world(const std::string& out, const std::vector<std::string>& extra = {});

std::vector<std::uint8_t> read_bytes(const std::string& path);
void write_text(const std::string& path, const std::string& text);

template <class Record>
std::vector<Record> read_records(const std::string& path) {
  const auto bytes = read_bytes(path);
  std::vector<Record> records(bytes.size() / Record::SIZE);
  for (std::size_t i = 0; i < records.size(); ++i) decode_record(bytes.data() + i * Record::SIZE, records[i]);
  return records;
}

template <std::size_t N>
std::string text(const char (&field)[N]) {
  return padded_text(field);
}

// The only waypoint of this ident (the test fails when there are none or several).
const Waypoint& waypoint(const std::vector<Waypoint>& waypoints, const std::string& ident);

}  // namespace crvdb_test
