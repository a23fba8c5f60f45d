// A failed build changes nothing in --out: every place a failure can happen while the
// database is put in place (the temporary folder, a file written into it, a target that
// is a folder, each move of an old file aside or a new one into place) leaves the folder
// as it was; the checksum files go in last.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "database_files.h"
#include "test_support.h"
#include "writer.h"

namespace {

using namespace crvdb_test;
namespace fs = std::filesystem;

std::vector<crvdb::OutputFile> new_database() {
  crvdb::Database db;
  db.validity_text = "NEW";
  return crvdb::database_files(db);
}

// An earlier database in `out`, every file saying which it is; NAME.DB spelt "name.db".
void write_old_database(const fs::path& out) {
  fs::create_directory(out);
  for (const auto& f : new_database()) {
    const std::string name = f.name == "NAME.DB" ? "name.db" : f.name;
    write_text(out / name, "old " + name);
  }
}

// Everything in the folder, a folder's entry as "<folder>".
std::map<std::string, std::string> contents(const fs::path& dir) {
  std::map<std::string, std::string> all;
  if (!fs::exists(dir)) return all;
  for (const auto& e : fs::directory_iterator(dir)) {
    const auto bytes = e.is_directory() ? std::vector<std::uint8_t>() : read_bytes(e.path());
    all[e.path().filename().string()] = e.is_directory() ? "<folder>" : std::string(bytes.begin(), bytes.end());
  }
  return all;
}

// The system's operations, the `fail_at`-th call of one kind failing (0: none), and the
// targets of the moves in order.
struct FailingOps {
  enum Kind { FOLDER, WRITE, RENAME } kind = RENAME;
  int fail_at = 0;
  int calls = 0;
  std::vector<std::string> moved_to;

  crvdb::WriterFileOps ops() {
    const crvdb::WriterFileOps& real = crvdb::system_file_ops();
    return {[this, &real](std::string& pattern) { return !fails(FOLDER) && real.make_temporary_folder(pattern); },
            [this, &real](const fs::path& p, const std::vector<std::uint8_t>& b) {
              if (fails(WRITE)) {
                errno = ENOSPC;
                return false;
              }
              return real.write_file(p, b);
            },
            [this, &real](const fs::path& from, const fs::path& to, std::error_code& ec) {
              if (fails(RENAME)) {
                ec = std::make_error_code(std::errc::io_error);
                return;
              }
              real.rename(from, to, ec);
              moved_to.push_back(to.filename().string());
            }};
  }
  bool fails(Kind k) { return k == kind && ++calls == fail_at; }
};

TEST(Writer, ChecksumFilesArePutInPlaceLastAndOldSpellingsGo) {
  TempDir dir;
  write_old_database(dir / "out");
  FailingOps counting;
  crvdb::Diagnostics d(nullptr);
  ASSERT_TRUE(crvdb::write_database(dir / "out", new_database(), d, counting.ops()));
  // Every old file moved aside, then the new one in: the last three in place are the checksum files.
  std::vector<std::string> placed;
  for (const auto& name : counting.moved_to)
    if (name.find('.') != std::string::npos) placed.push_back(name);
  const std::size_t files = new_database().size();
  ASSERT_EQ(placed.size(), files);
  EXPECT_EQ(std::vector<std::string>(placed.end() - 3, placed.end()),
            (std::vector<std::string>{"chk100.db", "chk95.db", "chkpc.db"}));
  const auto now = contents(dir / "out");
  EXPECT_EQ(now.size(), files);  // name.db gone, no temporary folder left
  EXPECT_EQ(now.count("name.db"), 0u);
  EXPECT_EQ(now.at("cyc.db").substr(0, 3), "NEW");
}

TEST(Writer, EveryFailingMoveIsUndone) {
  TempDir probe;
  write_old_database(probe / "out");
  FailingOps counting;
  crvdb::Diagnostics d(nullptr);
  ASSERT_TRUE(crvdb::write_database(probe / "out", new_database(), d, counting.ops()));
  const int moves = counting.calls;
  const int files = static_cast<int>(new_database().size());
  ASSERT_EQ(moves, 1 + (files - 1) + files);  // name.db aside, then the other old files aside and the new ones in
  for (int k = 1; k <= moves; ++k) {
    TempDir dir;
    write_old_database(dir / "out");
    const auto before = contents(dir / "out");
    FailingOps failing;
    failing.fail_at = k;
    crvdb::Diagnostics quiet(nullptr);
    EXPECT_FALSE(crvdb::write_database(dir / "out", new_database(), quiet, failing.ops())) << k;
    EXPECT_EQ(quiet.error_count(), 1) << k;
    EXPECT_EQ(contents(dir / "out"), before) << "move " << k;
  }
}

TEST(Writer, AFailedWriteOrTemporaryFolderChangesNothing) {
  for (const auto& [kind, count] : {std::pair{FailingOps::FOLDER, 1}, std::pair{FailingOps::WRITE, 15}})
    for (int k = 1; k <= count; ++k) {
      TempDir dir;
      write_old_database(dir / "out");
      const auto before = contents(dir / "out");
      FailingOps failing;
      failing.kind = kind;
      failing.fail_at = k;
      crvdb::Diagnostics quiet(nullptr);
      EXPECT_FALSE(crvdb::write_database(dir / "out", new_database(), quiet, failing.ops()));
      EXPECT_EQ(contents(dir / "out"), before) << kind << " " << k;
    }
  // A folder the build made is gone again.
  TempDir dir;
  FailingOps failing;
  failing.kind = FailingOps::WRITE;
  failing.fail_at = 3;
  crvdb::Diagnostics quiet(nullptr);
  EXPECT_FALSE(crvdb::write_database(dir / "new", new_database(), quiet, failing.ops()));
  EXPECT_FALSE(fs::exists(dir / "new"));
}

// A folder where a database file goes (the first and the last of the files put in place,
// one in between): the build stops before any file moves.
TEST(Writer, ATargetThatIsAFolderStopsTheBuildBeforeAnyFileMoves) {
  for (const char* name : {"map.db", "ils.db", "chkpc.db"}) {
    TempDir dir;
    write_old_database(dir / "out");
    fs::remove(fs::path(dir / "out") / name);
    fs::create_directory(fs::path(dir / "out") / name);
    const auto before = contents(dir / "out");
    const RunResult r = run_crvdb({"build", "--out", dir / "out", "--cycle", "2510"});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_NE(r.err.find(std::string(name) + ": cannot be put in place (it is a folder or other non-file)"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(contents(dir / "out"), before) << name;
  }
}

}  // namespace
