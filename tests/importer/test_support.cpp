#include "test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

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
  if (!f) return s;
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

#if defined(__SANITIZE_ADDRESS__)
constexpr bool ADDRESS_SANITIZER = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool ADDRESS_SANITIZER = true;
#else
constexpr bool ADDRESS_SANITIZER = false;
#endif
#else
constexpr bool ADDRESS_SANITIZER = false;
#endif

bool address_space_can_be_limited() { return !ADDRESS_SANITIZER; }

BoundedRun run_crvdb_bounded(const std::vector<std::string>& args, long limit_mb) {
  TempDir dir;
  const std::string err_path = dir / "err";
  const std::string out_path = dir / "out";
  const std::string limit = std::to_string(ADDRESS_SANITIZER ? 0 : limit_mb);
  std::vector<const char*> argv{MEASURED_RUN_PATH, limit.c_str(), CRVDB_PATH};
  for (const auto& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  BoundedRun run;
  const pid_t pid = fork();
  if (pid == 0) {
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) dup2(err, 2);
    if (out >= 0) dup2(out, 1);
    // Freed memory is handed back at once, so the resident size is the program's own.
    if (ADDRESS_SANITIZER) setenv("ASAN_OPTIONS", "quarantine_size_mb=0:detect_leaks=0", 1);
    execv(argv[0], const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.err = slurp(std::fopen(err_path.c_str(), "rb"));
  // The program's own output (the build summary) comes first; the peak is the last line.
  const std::string out = slurp(std::fopen(out_path.c_str(), "rb"));
  const auto last = out.find_last_of('\n', out.size() >= 2 ? out.size() - 2 : 0);
  run.peak_rss_mb = std::atol(out.c_str() + (last == std::string::npos ? 0 : last + 1)) / 1024;
  return run;
}

void write_gzip_repeated(const std::string& path, const std::string& head, const std::string& line,
                         long count, const std::string& tail) {
  gzFile f = gzopen(path.c_str(), "wb9");
  ASSERT_NE(f, nullptr);
  gzwrite(f, head.data(), static_cast<unsigned>(head.size()));
  std::string block;
  while (block.size() < (1u << 20)) block += line;
  const long per_block = static_cast<long>(block.size() / line.size());
  for (long written = 0; written < count; written += per_block) {
    const long n = std::min(per_block, count - written);
    gzwrite(f, block.data(), static_cast<unsigned>(static_cast<std::size_t>(n) * line.size()));
  }
  gzwrite(f, tail.data(), static_cast<unsigned>(tail.size()));
  gzclose(f);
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
