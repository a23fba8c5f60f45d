// The readers on short random files: whatever the bytes, every search ends, reports
// only records that match, and stays within the file. A bounded number of rounds with a
// fixed seed, so a failure repeats.
#include <gtest/gtest.h>

#include <random>

#include "db/name_search.h"
#include "db/waypoint_lookup.h"
#include "lookup_fixture.h"
#include "plan/facility_data.h"
#include "support/test_host.h"
#include "ui/screen.h"

namespace {

constexpr int ROUNDS = 400;

class ReaderFuzz : public ::testing::Test {
 protected:
  // Bytes of a random length; idents drawn from a small alphabet so that searches hit.
  std::string random_file(std::size_t max_size) {
    std::uniform_int_distribution<std::size_t> length(0, max_size);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> letter('A', 'C');
    std::string bytes(length(rng), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<char>(i % 30 >= 1 && i % 30 <= 5 ? letter(rng) : byte(rng));
    return bytes;
  }
  std::string random_ident() {
    std::uniform_int_distribution<int> letter('A', 'C');
    std::string ident(5, ' ');
    for (char& c : ident) c = static_cast<char>(letter(rng));
    return ident;
  }
  std::mt19937 rng{20240601};
  CardDir card;
};

TEST_F(ReaderFuzz, IdentSearchesOnRandomWaypointFiles) {
  for (int round = 0; round < ROUNDS; ++round) {
    const std::string bytes = random_file(400);
    card.write_wp(bytes);
    const long count = static_cast<long>(bytes.size() / 30);
    for (int probe = 0; probe < 4; ++probe) {
      const std::string ident = random_ident();
      Waypoint w;
      int steps = 0;
      for (int ok = find_waypoint(ident.c_str(), w, FIND_FIRST); ok && steps <= count;
           ok = find_waypoint(ident.c_str(), w, FIND_NEXT), ++steps) {
        ASSERT_LT(last_found_index, count) << "round " << round;
        ASSERT_EQ(bytes.substr(last_found_index * 30u + 1, 5), ident) << "round " << round;
      }
      ASSERT_LE(steps, count) << "round " << round;
    }
  }
}

TEST_F(ReaderFuzz, UserWaypointSearchOnRandomFiles) {
  for (int round = 0; round < ROUNDS; ++round) {
    const std::string bytes = random_file(300);
    card.write("USER.DB", bytes);
    std::FILE* file = std::fopen((card / "USER.DB").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    Waypoint w;
    const std::string ident = random_ident();
    const int number = find_user_waypoint(ident.c_str(), w, file);
    std::fclose(file);
    if (number == 0) continue;
    ASSERT_LE(number * 30u, bytes.size());
    ASSERT_EQ(bytes.substr((number - 1) * 30u + 1, 5), ident);
  }
}

TEST_F(ReaderFuzz, FacilityReadsOnRandomListFiles) {
  for (int round = 0; round < ROUNDS; ++round) {
    card.write_wp(random_file(200));
    card.write("rwy.db", random_file(120));
    card.write("ils.db", random_file(150));
    card.write("frq.db", random_file(90));
    card.write("NAME.DB", random_file(100));
    card.write("CITY.DB", random_file(100));
    for (std::uint16_t index = 0; index < 8; ++index) {
      FacilityData facility;
      if (!read_facility(index, facility)) continue;
      ASSERT_LE(facility.runways.size(), FACILITY_MAX_RUNWAYS);
      ASSERT_LE(facility.approach_ends.size(), FACILITY_MAX_APPROACHES);
      ASSERT_LE(facility.frequencies.size(), FACILITY_MAX_FREQUENCIES);
      ASSERT_LE(facility.name.size(), 29u);
    }
  }
}

TEST_F(ReaderFuzz, NameSearchOnRandomFiles) {
  set_video_mode(7);
  for (int round = 0; round < ROUNDS / 4; ++round) {
    card.write_wp(random_file(300));
    card.write("NAME.DB", random_file(200));
    card.write("CITY.DB", random_file(200));
    // An empty prefix matches every record. View pages, then quit; Enter for a message.
    TestHost host;
    host.type("vvvvq{Enter}");
    Waypoint w;
    try {
      search_name_or_city(w, round % 3 ? "" : "A", round % 2 ? 'C' : 'N');
    } catch (const KeysExhausted&) {
      FAIL() << "round " << round << " still asking\n" << screen_text();
    }
  }
}

}  // namespace
