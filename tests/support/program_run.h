// Runs one of the three programs through the headless front-end, as scripts do, and
// reads its transcript back.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct Snap {
  std::string header;
  std::vector<std::string> rows;   // 16 rows of 40 characters (UTF-8)
  std::vector<std::string> attrs;  // 16 rows of attribute letters
  // The row's text with code page 437 line characters left as UTF-8.
  const std::string& row(int r) const { return rows.at(static_cast<std::size_t>(r)); }
  bool contains(const std::string& text) const;
  // `count` characters of row `row` from column `col`, as UTF-8.
  std::string at(int row, int col, int count) const;
};

struct ProgramRun {
  int status = -1;
  std::string transcript;
  std::string errors;  // standard error
  std::vector<Snap> snaps;  // every snap, the final one last
  const Snap& last() const { return snaps.back(); }
};

// A temporary folder that is removed again.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Writes a complete, valid database without data into `dir` (the required files, cyc.db
// with `validity` and the three checksum files).
void write_empty_database(const std::filesystem::path& dir,
                          const std::string& validity = "01 JAN 1995 - 31 DEC 1995");
// Builds a database with crvdb from the input files in `from` (its --from), inside `region`
// ("S,W,N,E"), into `out`; throws with crvdb's messages when the build fails.
void build_database(const std::filesystem::path& from, const std::string& region,
                    const std::filesystem::path& out, const std::vector<std::string>& extra_args = {});
// The database of the test world of tests/fixtures, built with crvdb as its README says,
// once per test program (removed at exit). Copy its files; never change them.
const std::filesystem::path& fixture_database();
// Rewrites the three checksum files for the database files now in `dir`.
void seal_database(const std::filesystem::path& dir);

// The 398 bytes of CRV.MAP as a first run leaves them: the version, the first-run
// declutter word, blanks elsewhere.
std::string first_run_settings();

// Runs `program` ("crvpc", "crv100", "crv95") headless with the key script, the card
// directory `card` and the program directory `program_dir`.
ProgramRun run_program(const std::string& program, const std::string& script,
                       const std::filesystem::path& card, const std::filesystem::path& program_dir,
                       const std::vector<std::string>& extra_args = {});

std::vector<Snap> parse_transcript(const std::string& transcript);

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);
