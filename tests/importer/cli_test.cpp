// The command line: usage errors, help, the empty database, and check on good and
// damaged folders.
#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace {

using namespace crvdb_test;

TEST(Cli, UsageErrorsExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"build"},
      {"build", "--from", "/nonexistent"},
      {"build", "--out"},
      {"build", "--out", "/tmp/x", "--bogus", "1"},
      {"build", "--out", "/tmp/x", "--region", "45,-74,40,-67"},
      {"build", "--out", "/tmp/x", "--region", "40,-74,45"},
      {"build", "--out", "/tmp/x", "--fixes", "some"},
      {"check"},
      {"check", "a", "b"},
  };
  for (const auto& args : cases) {
    const RunResult r = run_crvdb(args);
    EXPECT_EQ(r.status, 2) << (args.empty() ? "(none)" : args[0]) << " " << r.err;
    EXPECT_NE(r.err.find("Try 'crvdb --help'"), std::string::npos);
  }
  const RunResult help = run_crvdb({"build", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("crvdb check DIR"), std::string::npos);
}

TEST(Cli, EmptyBuildIsACompleteDatabaseThatChecks) {
  TempDir dir;
  const RunResult r = run_crvdb({"build", "--out", dir / "db", "--cycle", "2510"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"wp.db", "NAME.DB", "CITY.DB", "AWY.DB", "rwy.db", "ils.db", "frq.db", "map.db", "geo.db",
                           "sua.db", "ele.db", "alert.db"})
    EXPECT_TRUE(std::filesystem::exists(dir / ("db/" + std::string(name)))) << name;
  const auto cyc = read_bytes(dir / "db/cyc.db");
  EXPECT_EQ(std::string(cyc.begin(), cyc.begin() + 26), "02 OCT 2025 TO 29 OCT 2025");
  // Twelve empty files (alert.db the last) have checksum 0 ("0" and seven blanks); cyc.db
  // has its own.
  const auto chk = read_bytes(dir / "db/chk100.db");
  ASSERT_EQ(chk.size(), 104u);
  const std::string records(chk.begin(), chk.end());
  for (int i = 0; i < 13; ++i)
    if (i != 8) {
      EXPECT_EQ(records.substr(static_cast<std::size_t>(i) * 8, 8), "0       ") << i;
    }
  EXPECT_EQ(run_crvdb({"check", dir / "db"}).status, 0);
}

TEST(Cli, CheckFindsEveryKindOfDamage) {
  TempDir dir;
  ASSERT_EQ(run_crvdb({"build", "--out", dir / "db", "--cycle", "2510"}).status, 0);
  EXPECT_EQ(run_crvdb({"check", dir / "missing"}).status, 1);

  // A byte more in wp.db: the sum changes (and the size is no longer whole records).
  write_text(dir / "db/wp.db", "x");
  RunResult r = run_crvdb({"check", dir / "db"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("corrupt"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("not a whole number of 30-byte records"), std::string::npos) << r.out;

  ASSERT_EQ(run_crvdb({"build", "--out", dir / "db", "--cycle", "2510"}).status, 0);
  std::filesystem::remove(dir / "db/map.db");  // required
  r = run_crvdb({"check", dir / "db"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("map.db"), std::string::npos);

  ASSERT_EQ(run_crvdb({"build", "--out", dir / "db", "--cycle", "2510"}).status, 0);
  std::filesystem::remove(dir / "db/chk95.db");
  EXPECT_EQ(run_crvdb({"check", dir / "db"}).status, 1);
}

TEST(Cli, CheckFollowsTheProgramOverOptionalFilesAndLetterCase) {
  TempDir dir;
  ASSERT_EQ(run_crvdb({"build", "--out", dir / "db", "--cycle", "2510"}).status, 0);
  // The program finds files in any case; an absent optional file consumes no record, so
  // the checksum files no longer line up with the folder.
  std::filesystem::rename(dir / "db/NAME.DB", dir / "db/name.db");
  EXPECT_EQ(run_crvdb({"check", dir / "db"}).status, 0);
  std::filesystem::remove(dir / "db/name.db");
  const RunResult r = run_crvdb({"check", dir / "db"});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("absent (optional)"), std::string::npos);
}

TEST(Cli, ABuildReplacesOtherSpellingsOfItsFiles) {
  TempDir dir;
  std::filesystem::create_directory(dir / "db");
  write_text(dir / "db/name.db", "stale");
  write_text(dir / "db/notes.txt", "mine");
  ASSERT_EQ(run_crvdb({"build", "--out", dir / "db", "--cycle", "2510"}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "db/name.db"));
  EXPECT_TRUE(std::filesystem::exists(dir / "db/NAME.DB"));
  EXPECT_EQ(read_bytes(dir / "db/notes.txt").size(), 4u);
}

}  // namespace
