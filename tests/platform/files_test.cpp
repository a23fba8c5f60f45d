#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/files.h"
#include "support/program_run.h"

namespace {

// Runs each test inside a fresh card directory with a program directory beside it.
class DosFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::create_directories(root_ / "card");
    std::filesystem::create_directories(root_ / "program");
    std::filesystem::current_path(root_ / "card");
    pal::set_program_dir((root_ / "program").string());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  TempDir root_;
  std::filesystem::path previous_;
};

TEST_F(DosFiles, NamesAreFoundWithoutRegardToCase) {
  write_file(root_ / "card" / "WP.DB", "upper");
  write_file(root_ / "program" / "map.db", "lower");
  for (const char* name : {"wp.db", "WP.DB", "Wp.Db"}) {
    std::FILE* file = pal::dos_fopen(name, "rb");
    ASSERT_NE(file, nullptr) << name;
    char text[6] = {};
    std::fread(text, 1, 5, file);
    std::fclose(file);
    EXPECT_STREQ(text, "upper");
  }
  EXPECT_TRUE(pal::dos_exists("C:\\CRV\\MAP.DB"));
  EXPECT_TRUE(pal::dos_exists("c:\\crv\\map.db"));
  EXPECT_FALSE(pal::dos_exists("map.db"));  // the program directory is not the card
}

TEST_F(DosFiles, NewFilesKeepTheSystemsSpelling) {
  std::FILE* file = pal::dos_fopen("CRV.MAP", "wb");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_TRUE(std::filesystem::exists(root_ / "card" / "CRV.MAP"));
  EXPECT_EQ(pal::dos_remove("crv.map"), 0);
  EXPECT_FALSE(std::filesystem::exists(root_ / "card" / "CRV.MAP"));
}

TEST_F(DosFiles, FindFirstListsMatchesInAStableOrder) {
  for (const char* name : {"b.fpm", "A.FPM", "c.FPM", "notes.txt", "FPM"}) write_file(root_ / "card" / name, "x");
  std::filesystem::create_directories(root_ / "card" / "DIR.FPM");  // folders are not files
  pal::FindData find;
  std::vector<std::string> names;
  for (bool found = pal::dos_findfirst("*.FPM", find); found; found = pal::dos_findnext(find))
    names.push_back(find.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A.FPM", "b.fpm", "c.FPM"}));
  EXPECT_FALSE(pal::dos_findfirst("*.XYZ", find));
}

TEST(DosWildcard, MatchesAsOnDos) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.FPM", "route.fpm", true}, {"*.FPM", "route.fpm.bak", false}, {"?.DB", "A.DB", true},
      {"?.DB", "AB.DB", false},     {"*.*", "README", true},           {"WP.DB", "wp.db", true},
  };
  for (const Case& c : cases) EXPECT_EQ(pal::dos_wildcard_match(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

// A file replaced whole is the new one, keeps the spelling it had and leaves no scratch
// file; a write the card refuses leaves the earlier file as it was.
TEST_F(DosFiles, ReplacingAFileIsAllOrNothing) {
  const std::filesystem::path card = root_ / "card";
  write_file(card / "kbos.fpm", "earlier");
  ASSERT_TRUE(pal::dos_replace_file("KBOS.FPM", "new plan", 8));
  EXPECT_EQ(read_file(card / "kbos.fpm"), "new plan");
  EXPECT_FALSE(std::filesystem::exists(card / "KBOS.FPM"));
  EXPECT_FALSE(std::filesystem::exists(card / "KBOS.$$$"));

  // Every write to /dev/full fails with "no space left on device".
  std::filesystem::create_symlink("/dev/full", card / "KBOS.$$$");
  EXPECT_FALSE(pal::dos_replace_file("KBOS.FPM", "lost plan", 9));
  EXPECT_EQ(read_file(card / "kbos.fpm"), "new plan");
  EXPECT_FALSE(std::filesystem::is_symlink(card / "KBOS.$$$"));
}

// A file made open holds its bytes under its name, stays open for positioned writes and
// leaves no scratch file; bytes the card has no room for leave neither file.
TEST_F(DosFiles, AFileMadeOpenIsAllOrNothing) {
  const std::filesystem::path card = root_ / "card";
  std::FILE* file = pal::dos_create_file_open("TRACK.GPX", "<gpx/>", 6);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(pal::dos_write_at(file, 1, "GPX", 3));
  EXPECT_TRUE(pal::dos_sync(file));
  EXPECT_TRUE(pal::dos_truncate(file, 4));
  std::fclose(file);
  EXPECT_EQ(read_file(card / "TRACK.GPX"), "<GPX");
  EXPECT_FALSE(std::filesystem::exists(card / "TRACK.$$$"));

  pal::set_card_space_left(3);
  EXPECT_EQ(pal::dos_create_file_open("FULL.GPX", "<gpx/>", 6), nullptr);
  pal::set_card_space_left(-1);
  EXPECT_FALSE(std::filesystem::exists(card / "FULL.GPX"));
  EXPECT_FALSE(std::filesystem::exists(card / "FULL.$$$"));
}

TEST_F(DosFiles, AFileIsTheSameWhileItIsTheSameFileAtTheSameSize) {
  write_file(root_ / "card" / "a.db", "four");
  write_file(root_ / "card" / "b.db", "four");
  std::FILE* a = std::fopen("a.db", "rb");
  std::FILE* a_again = std::fopen("a.db", "rb");
  std::FILE* b = std::fopen("b.db", "rb");
  ASSERT_TRUE(a && a_again && b);
  EXPECT_EQ(pal::file_identity(a), pal::file_identity(a_again));
  EXPECT_FALSE(pal::file_identity(a) == pal::file_identity(b));  // another file, same size
  EXPECT_EQ(pal::file_identity(a).size, 4);
  const pal::FileIdentity before = pal::file_identity(a);
  write_file(root_ / "card" / "a.db", "longer");
  EXPECT_FALSE(pal::file_identity(a) == before);
  EXPECT_EQ(pal::file_identity(nullptr), pal::FileIdentity{});
  std::fclose(a);
  std::fclose(a_again);
  std::fclose(b);
}

}  // namespace
