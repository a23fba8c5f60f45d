#include "support/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "db/checksum.h"
#include "db/database_files.h"

extern char** environ;

namespace fs = std::filesystem;

bool Snap::contains(const std::string& text) const {
  for (const std::string& r : rows)
    if (r.find(text) != std::string::npos) return true;
  return false;
}

std::string Snap::at(int row, int col, int count) const {
  const std::string& text = rows.at(static_cast<std::size_t>(row));
  std::size_t begin = 0;
  auto skip_character = [&](std::size_t& pos) {
    do ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80);
  };
  for (int c = 0; c < col && begin < text.size(); ++c) skip_character(begin);
  std::size_t end = begin;
  for (int c = 0; c < count && end < text.size(); ++c) skip_character(end);
  return text.substr(begin, end - begin);
}

TempDir::TempDir() {
  std::random_device random;
  path_ = fs::temp_directory_path() / ("crv-test-" + std::to_string(random()) + "-" + std::to_string(::getpid()));
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void seal_database(const fs::path& dir) {
  std::string records;
  for (const DatabaseFile& file : INTEGRITY_LIST) {
    fs::path path = dir / file.list_name;
    if (!fs::exists(path)) path = dir / file.file_name;
    if (!fs::exists(path)) continue;
    const std::string bytes = read_file(path);
    FileChecksum checksum;
    checksum_update(checksum, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    records += checksum_record(checksum);
  }
  for (const char* name : CHECKSUM_FILES) write_file(dir / name, records);
}

void write_empty_database(const fs::path& dir, const std::string& validity) {
  fs::create_directories(dir);
  for (const char* name : {"map.db", "geo.db", "ele.db", "sua.db", "wp.db"}) write_file(dir / name, "");
  std::string cycle = validity;
  cycle.resize(26, ' ');
  write_file(dir / "cyc.db", cycle);
  seal_database(dir);
}

std::string first_run_settings() {
  std::string bytes(398, ' ');
  bytes.replace(0, 4, "6.2c");
  bytes.replace(345, 2, "\xE3\x07");
  return bytes;
}

std::vector<Snap> parse_transcript(const std::string& transcript) {
  std::vector<Snap> snaps;
  std::istringstream in(transcript);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("=== ", 0) != 0) continue;
    Snap snap;
    snap.header = line;
    for (int r = 0; r < 16 && std::getline(in, line); ++r) snap.rows.push_back(line);
    std::getline(in, line);  // --- attr
    for (int r = 0; r < 16 && std::getline(in, line); ++r) snap.attrs.push_back(line);
    snaps.push_back(std::move(snap));
  }
  return snaps;
}

namespace {

// Starts the program of args[0] with standard input and output on /dev/null and standard
// error into `errors`; returns its exit status.
int run_process(std::vector<std::string> args, const fs::path& errors) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
  int wait_status = 0;
  ::waitpid(pid, &wait_status, 0);
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

fs::path bin_dir() {
  const char* dir = std::getenv("CRV_BIN_DIR");
  if (!dir) throw std::runtime_error("CRV_BIN_DIR is not set");
  return dir;
}

}  // namespace

void build_database(const fs::path& from, const std::string& region, const fs::path& out,
                    const std::vector<std::string>& extra_args) {
  const TempDir work;
  std::vector<std::string> args = {(bin_dir().parent_path() / "importer" / "crvdb").string(), "build", "--from",
                                   from.string(), "--region", region, "--out", out.string()};
  args.insert(args.end(), extra_args.begin(), extra_args.end());
  if (run_process(args, work / "errors") != 0)
    throw std::runtime_error("crvdb could not build the database: " + read_file(work / "errors"));
}

const fs::path& fixture_database() {
  static const TempDir world;
  static const fs::path database = [] {
    const fs::path fixtures = CRV_FIXTURES_DIR;
    const fs::path out = world / "db";
    build_database(fixtures, "41.5,-71.5,42.5,-70.5", out, {"--airspace", (fixtures / "airspace.txt").string()});
    return out;
  }();
  return database;
}

ProgramRun run_program(const std::string& program, const std::string& script, const fs::path& card,
                       const fs::path& program_dir, const std::vector<std::string>& extra_args) {
  const TempDir work;
  write_file(work / "keys", script);
  const fs::path transcript = work / "transcript";
  const fs::path errors = work / "errors";

  std::vector<std::string> args = {(bin_dir() / program).string(), "--frontend", "headless",
                                   "--keys", (work / "keys").string(), "--transcript",
                                   transcript.string(), "--dir", card.string(), "--program-dir",
                                   program_dir.string()};
  args.insert(args.end(), extra_args.begin(), extra_args.end());

  ProgramRun run;
  run.status = run_process(args, errors);
  run.transcript = read_file(transcript);
  run.errors = read_file(errors);
  run.snaps = parse_transcript(run.transcript);
  return run;
}

