// The New England sample (data/sample, a cut of real data) builds to exactly the files it
// built to before the importer was made faster: every byte of every file, plain or gzip
// inputs alike. A change that moves a byte on purpose updates this table, with the reason
// in its commit.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "test_support.h"

namespace {

using namespace crvdb_test;

std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const std::uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ull;
  return h;
}

struct ExpectedFile {
  const char* name;
  std::size_t size;
  std::uint64_t fnv1a;
};

const ExpectedFile SAMPLE_DATABASE[] = {
    {"AWY.DB", 24728, 0x5ed8dd71e1cd5502ull},   {"CITY.DB", 24608, 0x8e260d2b2b71c5bcull},
    {"NAME.DB", 30144, 0x107012b23b79bf7cull},  {"chk100.db", 104, 0x7fb46b0faaa4c659ull},
    {"chk95.db", 104, 0x7fb46b0faaa4c659ull},   {"chkpc.db", 104, 0x7fb46b0faaa4c659ull},
    {"alert.db", 1024, 0x3d48888ca7c8e532ull},
    {"cyc.db", 27, 0x8c2782a9d7acbb81ull},      {"ele.db", 288, 0x80733c452a1da4ccull},
    {"frq.db", 3804, 0x344e16fd52933fa5ull},    {"geo.db", 1368, 0x34d61fdd07826eafull},
    {"ils.db", 4704, 0xa0bdb44e115cdb96ull},    {"map.db", 9430, 0xe6ed27261e8b2f20ull},
    {"rwy.db", 8792, 0xeebc30a842817a3bull},    {"sua.db", 208, 0x6f9688dbf210eceaull},
    {"wp.db", 127140, 0x98eb9ffbec512023ull},
};

// The files that change when the map shows every waypoint (--map-fixes all
// --map-heliports): the bytes the sample built to before the map left out terminal fixes,
// heliports and seaplane bases.
const ExpectedFile SAMPLE_EVERY_WAYPOINT_ON_THE_MAP[] = {
    {"chk100.db", 104, 0x1894dd5777d27624ull},
    {"geo.db", 1520, 0x2bd9c36691fbc9ffull},
    {"map.db", 42610, 0xaa3d92d08bfcc7aeull},
};

void expect_files(const std::string& dir, std::span<const ExpectedFile> files) {
  for (const ExpectedFile& f : files) {
    const auto bytes = read_bytes(dir + "/" + f.name);
    EXPECT_EQ(bytes.size(), f.size) << f.name;
    EXPECT_EQ(fnv1a(bytes), f.fnv1a) << f.name;
  }
}

void expect_sample_database(const std::string& dir) { expect_files(dir, SAMPLE_DATABASE); }

void gzip_copy(const std::string& from, const std::string& to) {
  const auto bytes = read_bytes(from);
  gzFile f = gzopen(to.c_str(), "wb6");
  ASSERT_NE(f, nullptr);
  gzwrite(f, bytes.data(), static_cast<unsigned>(bytes.size()));
  gzclose(f);
}

TEST(SampleOutput, TheSampleBuildsToTheSameBytes) {
  TempDir dir;
  const std::string sample = CRV_SAMPLE_DIR;
  const RunResult r =
      run_crvdb({"build", "--from", sample, "--airspace", sample + "/airspace.txt", "--out", dir / "db"});
  ASSERT_EQ(r.status, 0) << r.err;
  expect_sample_database(dir / "db");
}

TEST(SampleOutput, TheMapOptionsPutEveryWaypointBackOnTheMap) {
  TempDir dir;
  const std::string sample = CRV_SAMPLE_DIR;
  const RunResult r = run_crvdb({"build", "--from", sample, "--airspace", sample + "/airspace.txt", "--map-fixes",
                                 "all", "--map-heliports", "--out", dir / "db"});
  ASSERT_EQ(r.status, 0) << r.err;
  expect_files(dir / "db", SAMPLE_EVERY_WAYPOINT_ON_THE_MAP);
}

TEST(SampleOutput, GzipInputsBuildToTheSameBytes) {
  TempDir dir;
  const std::string sample = CRV_SAMPLE_DIR;
  std::filesystem::create_directories(dir / "in/Airports");
  std::filesystem::create_directories(dir / "in/Navaids");
  gzip_copy(sample + "/Airports/apt.dat", dir / "in/Airports/apt.dat.gz");
  for (const char* name : {"nav.dat", "fix.dat", "awy.dat", "poi.dat"})
    gzip_copy(sample + "/Navaids/" + name, dir / ("in/Navaids/" + std::string(name) + ".gz"));
  const RunResult r =
      run_crvdb({"build", "--from", dir / "in", "--airspace", sample + "/airspace.txt", "--out", dir / "db"});
  ASSERT_EQ(r.status, 0) << r.err;
  expect_sample_database(dir / "db");
}

}  // namespace
