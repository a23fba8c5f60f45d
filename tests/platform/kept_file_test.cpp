// The kept blocks of a lookup file give the file's bytes exactly as pread does, and the
// file as it is now whenever it changed.
#include "platform/kept_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

std::string bytes_of(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  return bytes;
}

// As a database on the card is: written long before.
void settle(const fs::path& path, int hours_ago = 1) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(hours_ago));
}

std::string read_kept(std::FILE* file, long offset, std::size_t count) {
  pal::KeptFile kept(file);
  std::string out(count, '\0');
  const long got = kept.read(out.data(), count, offset);
  return got < 0 ? "(failed)" : out.substr(0, static_cast<std::size_t>(got));
}

class KeptFileTest : public ::testing::Test {
 protected:
  fs::path path() const { return dir_ / "wp.db"; }
  TempDir dir_;
};

TEST_F(KeptFileTest, ReadsWhatTheFileHoldsAcrossBlockEdges) {
  const std::string bytes = bytes_of(3 * 4096 + 100, 1);
  write_file(path(), bytes);
  settle(path());
  std::FILE* file = std::fopen(path().c_str(), "rb");
  std::mt19937 random(2);
  for (int i = 0; i < 500; ++i) {
    const auto offset = static_cast<long>(random() % bytes.size());
    const std::size_t count = std::min<std::size_t>(1 + random() % 200, bytes.size() - static_cast<std::size_t>(offset));
    ASSERT_EQ(read_kept(file, offset, count), bytes.substr(static_cast<std::size_t>(offset), count)) << offset;
  }
  EXPECT_EQ(pal::KeptFile(file).size(), static_cast<long>(bytes.size()));
  // Past the end: as pread, nothing.
  EXPECT_EQ(read_kept(file, static_cast<long>(bytes.size()), 10), "");
  std::fclose(file);
}

TEST_F(KeptFileTest, AChangedFileIsReadAfresh) {
  write_file(path(), bytes_of(8192, 3));
  settle(path(), 2);
  std::FILE* file = std::fopen(path().c_str(), "rb");
  read_kept(file, 0, 8192);  // every block kept
  // Changed in place, same size: its modification time tells.
  std::FILE* writer = std::fopen(path().c_str(), "r+b");
  std::fwrite("CHANGED", 1, 7, writer);
  std::fclose(writer);
  settle(path(), 1);
  EXPECT_EQ(read_kept(file, 0, 7), "CHANGED");
  // Grown: its size tells.
  writer = std::fopen(path().c_str(), "ab");
  std::fwrite("MORE", 1, 4, writer);
  std::fclose(writer);
  EXPECT_EQ(pal::KeptFile(file).size(), 8196);
  EXPECT_EQ(read_kept(file, 8192, 4), "MORE");
  std::fclose(file);
}

// The map holds its files' KeptFile for a frame: lookups of many other files meanwhile
// take its kept blocks over, and it still gives its own file's bytes.
TEST_F(KeptFileTest, AKeptFileHeldWhileItsBlocksGoToOtherFilesReadsItsOwn) {
  std::vector<std::FILE*> files;
  for (unsigned k = 0; k < 16; ++k) {
    const fs::path p = dir_ / ("file" + std::to_string(k) + ".db");
    write_file(p, bytes_of(4096, 10 + k));
    settle(p);
    files.push_back(std::fopen(p.c_str(), "rb"));
  }
  pal::KeptFile held(files[0]);
  std::string first(16, '\0');
  ASSERT_EQ(held.read(first.data(), 16, 0), 16);
  for (std::size_t k = 1; k < files.size(); ++k) read_kept(files[k], 0, 4096);
  std::string again(16, '\0');
  ASSERT_EQ(held.read(again.data(), 16, 100), 16);
  EXPECT_EQ(again, bytes_of(4096, 10).substr(100, 16));
  EXPECT_EQ(read_kept(files[1], 0, 16), bytes_of(4096, 11).substr(0, 16)) << "the other files are unharmed";
  for (std::FILE* f : files) std::fclose(f);
}

TEST_F(KeptFileTest, AFileBeingWrittenIsNeverKept) {
  // Two changes within one tick of the file clock leave the same modification time; a
  // file changed within the last second is read from the disk every time.
  write_file(path(), bytes_of(4096, 4));
  std::FILE* file = std::fopen(path().c_str(), "rb");
  EXPECT_EQ(read_kept(file, 0, 3).size(), 3u);
  std::FILE* writer = std::fopen(path().c_str(), "r+b");
  std::fwrite("NEW", 1, 3, writer);
  std::fclose(writer);
  EXPECT_EQ(read_kept(file, 0, 3), "NEW");
  std::fclose(file);
}

TEST_F(KeptFileTest, AFileThatCannotBeReadFailsAsItsReadsDo) {
  write_file(path(), bytes_of(4096, 5));
  settle(path());
  std::FILE* write_only = std::fopen(path().c_str(), "ab");
  EXPECT_EQ(read_kept(write_only, 0, 16), "(failed)");
  std::fclose(write_only);
  EXPECT_EQ(pal::KeptFile(nullptr).size(), -1);
}

}  // namespace
