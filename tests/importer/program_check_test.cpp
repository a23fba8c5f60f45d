// The program's own start-up integrity check on databases that crvdb built: each of the
// three programs reads its own checksum file (chk100.db, chk95.db, chkpc.db). Runs the
// programs headless from CRV_BIN_DIR; skipped when they have not been built.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "test_support.h"

namespace {

using namespace crvdb_test;

std::string run_program(const std::string& program, const std::string& db, const TempDir& scratch) {
  write_text(scratch / "keys.txt", "{snap}{Enter}{wait 1}{Enter}{wait 1}{Enter}{wait 1}{snap}");
  const std::string command = "'" + program + "' --frontend headless --keys '" + (scratch / "keys.txt") +
                              "' --linger 3 --dir '" + db + "' --program-dir '" + (scratch / "no-program-dir") +
                              "' 2>&1";
  std::string output;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    pclose(p);
  }
  return output;
}

TEST(ProgramIntegrityCheck, AcceptsEveryBuildAndRejectsADamagedFile) {
  const char* bin = std::getenv("CRV_BIN_DIR");
  if (!bin || !std::filesystem::exists(std::string(bin) + "/crvpc")) GTEST_SKIP() << "the programs are not built";
  TempDir dir;
  ASSERT_EQ(build_fixture_world(dir / "world").status, 0);
  ASSERT_EQ(run_crvdb({"build", "--out", dir / "empty", "--cycle", "2510"}).status, 0);
  for (const char* program : {"crvpc", "crv95", "crv100"}) {
    const std::string path = std::string(bin) + "/" + program;
    if (!std::filesystem::exists(path)) continue;
    for (const char* db : {"world", "empty"}) {
      const std::string out = run_program(path, dir / db, dir);
      EXPECT_NE(out.find("02 OCT 2025 TO 29 OCT 2025"), std::string::npos) << program << " " << db << "\n" << out;
      EXPECT_EQ(out.find("is corrupt"), std::string::npos) << program << " " << db << "\n" << out;
      EXPECT_EQ(out.find("is missing"), std::string::npos) << program << " " << db << "\n" << out;
    }
  }
  // One changed byte in wp.db, and the program refuses to start.
  auto bytes = read_bytes(dir / "world/wp.db");
  ASSERT_FALSE(bytes.empty());
  bytes[3] ^= 0x20;
  write_text(dir / "world/wp.db", std::string(bytes.begin(), bytes.end()));
  const std::string out = run_program(std::string(bin) + "/crvpc", dir / "world", dir);
  EXPECT_NE(out.find("wp.db is corrupt."), std::string::npos) << out;
}

}  // namespace
