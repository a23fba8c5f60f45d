#include "test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cli.h"

namespace crvdb_test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "crvdb-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

namespace {
std::string slurp(std::FILE* f) {
  std::string s;
  std::rewind(f);
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}
}  // namespace

RunResult run_crvdb(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"crvdb"};
  for (const auto& a : args) argv.push_back(a.c_str());
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  RunResult r;
  r.status = crvdb::crvdb_main(static_cast<int>(argv.size()), argv.data(), out, err);
  r.out = slurp(out);
  r.err = slurp(err);
  return r;
}

std::string fixture(const std::string& name) { return std::string(CRV_FIXTURES_DIR) + "/" + name; }

RunResult build_fixture_world(const std::string& out, const std::vector<std::string>& extra) {
  std::vector<std::string> args{"build", "--from", CRV_FIXTURES_DIR, "--airspace", fixture("airspace.txt"),
                                "--region", "41.5,-71.5,42.5,-70.5", "--out", out};
  args.insert(args.end(), extra.begin(), extra.end());
  return run_crvdb(args);
}

std::vector<std::uint8_t> read_bytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  std::uint8_t buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  return bytes;
}

void write_text(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

const Waypoint& waypoint(const std::vector<Waypoint>& waypoints, const std::string& ident) {
  const Waypoint* found = nullptr;
  int count = 0;
  for (const auto& w : waypoints)
    if (padded_text(w.ident) == ident) {
      found = &w;
      ++count;
    }
  if (count != 1) throw std::runtime_error(ident + ": " + std::to_string(count) + " waypoints");
  return *found;
}

}  // namespace crvdb_test
