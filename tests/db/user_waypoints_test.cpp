// The User Waypoints menu's operations on USER.DB, checked on the file's bytes after each
// one, and the screens they show.
#include "db/user_waypoints.h"

#include <gtest/gtest.h>

#include <cmath>

#include "db/facility_types.h"
#include "lookup_fixture.h"
#include "nav/geodesy.h"
#include "support/test_host.h"
#include "ui/screen.h"

namespace {

// A USER.DB record as the editor writes it: type 11, ident, position, variation, zeros.
Waypoint user(const char* ident, std::int32_t lat = 0, std::int32_t lon = 0, int var = 0) {
  Waypoint w;
  w.type = 11;
  set_padded(w.ident, ident);
  w.lat = lat;
  w.lon = lon;
  w.mag_var = static_cast<std::int8_t>(var);
  return w;
}
Waypoint marker() { return user("~~~~~"); }

constexpr std::int32_t units(int degrees, int minutes, int hundredths) {
  return degrees * 36000 + minutes * 600 + hundredths * 6;
}

std::string row_text(int row, int col, std::size_t count) {
  return screen_row(row).substr(col, count);
}

class UserWaypoints : public ::testing::Test {
 protected:
  void SetUp() override {
    set_video_mode(7);
    card.write_wp({make_waypoint(FAC_VOR, "ACK", 45.0, 0.0, 0),
                   make_waypoint(FAC_AIRPORT_18, "KBOS", 42.3631, 71.0064, 14),
                   make_waypoint(FAC_VOR, "NORD", 45.0, 0.0, -14)});
  }
  // true when the operation returned with every key used.
  bool run(char mode, const std::string& keys) {
    host.type(keys);
    try {
      user_waypoint_screen(mode);
    } catch (const KeysExhausted&) {
      return false;
    }
    EXPECT_EQ(host.keys_left(), 0u) << "keys left over for mode " << mode;
    return true;
  }
  void write_user(const std::vector<Waypoint>& records) { card.write("USER.DB", records); }
  std::string user_file() const { return card.read("USER.DB"); }

  CardDir card;
  TestHost host;
};

// Ident, then latitude, longitude and variation.
std::string add_keys(const char* ident, const char* lat, const char* lon, const char* var) {
  return std::string(ident) + "{Enter}" + lat + "{Enter}" + lon + "{Enter}" + var + "{Enter}";
}

TEST_F(UserWaypoints, AddToAMissingFileWritesOneRecord) {
  ASSERT_TRUE(run('A', add_keys("a1", "4505.10", "07305.10", "14")));
  EXPECT_EQ(user_file(),
            encode_all(std::vector{user("*A1", units(45, 5, 10), units(73, 5, 10), 14)}));
}

TEST_F(UserWaypoints, AddKeepsTheOrderAndReusesAnEndMarkerSlot) {
  struct Case {
    const char* what;
    std::vector<Waypoint> before;
    const char* ident;
    std::vector<Waypoint> after;
  };
  const Waypoint a = user("*A", 1), c = user("*C", 3),
                 b = user("*B", units(45, 5, 10), units(73, 5, 10), 14);
  const Case cases[] = {
      {"between, the file grows by one", {a, c}, "B", {a, b, c}},
      {"between, the marker's slot is used", {a, c, marker()}, "B", {a, b, c}},
      {"first", {c, marker(), marker()}, "B", {b, c, marker()}},
      {"after the last, into a marker's slot", {a, marker()}, "B", {a, b}},
      {"after the last, appended", {a}, "B", {a, b}},
      {"into a file of markers", {marker()}, "B", {b}},
  };
  for (const Case& t : cases) {
    write_user(t.before);
    ASSERT_TRUE(run('A', add_keys(t.ident, "4505.10", "07305.10", "14"))) << t.what;
    EXPECT_EQ(user_file(), encode_all(t.after)) << t.what;
  }
}

TEST_F(UserWaypoints, ADamagedFileKeepsItsWholeRecords) {
  // Half a record at the end (a copy cut short): the waypoints before it survive an add.
  card.write("USER.DB", encode_all(std::vector{user("*A", 1), user("*C", 3)}) + std::string(15, 'x'));
  ASSERT_TRUE(run('A', add_keys("B", "4505.10", "07305.10", "14")));
  EXPECT_EQ(user_file(), encode_all(std::vector{user("*A", 1),
                                                user("*B", units(45, 5, 10), units(73, 5, 10), 14),
                                                user("*C", 3)}));
}

TEST_F(UserWaypoints, DeleteLeavesAnEndMarkerThatTheNextAddReuses) {
  write_user({user("*A", 1), user("*B", 2), user("*C", 3)});
  ASSERT_TRUE(run('D', "A{Enter}"));
  EXPECT_EQ(user_file(), encode_all(std::vector{user("*B", 2), user("*C", 3), marker()}));
  ASSERT_TRUE(run('D', "C{Enter}"));
  EXPECT_EQ(user_file(), encode_all(std::vector{user("*B", 2), marker(), marker()}));
  ASSERT_TRUE(run('A', add_keys("D", "4505:06", "07305:06", "-14")));
  EXPECT_EQ(user_file(), encode_all(std::vector{
                             user("*B", 2), user("*D", 1623060, units(73, 5, 10), -14), marker()}));
}

TEST_F(UserWaypoints, ModifyRewritesPositionAndVariationOnly) {
  Waypoint b = user("*B", units(45, 5, 10), units(73, 5, 10), 14);
  b.elevation = 1234;  // a byte the editor does not own stays as it was
  write_user({user("*A", 1), b, marker()});
  // The form starts with the record's values; the latitude is typed over, the longitude's
  // minutes edited in place, the variation typed over.
  ASSERT_TRUE(run('M', "B{Enter}4600.50{Enter}{Right}{Right}{Right}{Right}9{Enter}-3{Enter}"));
  EXPECT_EQ(row_text(6, 9, 16), "Lat   [46:00.50]");
  Waypoint changed = b;
  changed.lat = units(46, 0, 50);
  changed.lon = units(73, 9, 10);
  changed.mag_var = -3;
  EXPECT_EQ(user_file(), encode_all(std::vector{user("*A", 1), changed, marker()}));
}

// Sydney and Zurich: S or E typed in a coordinate field makes it south or east, at any
// position of the field and without taking a digit's place; N and W turn it back.
TEST_F(UserWaypoints, SouthAndEastPositionsAreEnteredWithTheirHemisphere) {
  struct Case {
    const char* keys;
    std::int32_t lat;
    std::int32_t lon;
  };
  const Case cases[] = {
      {"S1{Enter}S3359.05{Enter}E15122.30{Enter}-13{Enter}", -units(33, 59, 5),
       -units(151, 22, 30)},
      {"S1{Enter}3359.05s{Enter}15122.30e{Enter}-13{Enter}", -units(33, 59, 5),
       -units(151, 22, 30)},
      {"S1{Enter}4728.s50N{Enter}00832.e50{Enter}-13{Enter}", units(47, 28, 50),
       -units(8, 32, 50)},
      {"S1{Enter}4728.50{Enter}E00832.50W{Enter}-13{Enter}", units(47, 28, 50), units(8, 32, 50)},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(card / "USER.DB");
    ASSERT_TRUE(run('A', c.keys)) << c.keys << "\n" << screen_text();
    EXPECT_EQ(user_file(), encode_all(std::vector{user("*S1", c.lat, c.lon, -13)})) << c.keys;
  }
  std::filesystem::remove(card / "USER.DB");
  EXPECT_FALSE(run('A', "S1{Enter}S3359.05{Enter}E15122.30{Enter}-13"));
  EXPECT_EQ(row_text(6, 9, 19), "Lat   [33:59.05]  S");
  EXPECT_EQ(row_text(8, 9, 19), "Lon   [151:22.30] E");
  EXPECT_TRUE(run('A', "{Esc}"));
}

// A waypoint south and east of its reference (Relative Add at Sydney) is offered with its
// hemispheres, so Enter through the form keeps the position it had.
TEST_F(UserWaypoints, ModifyKeepsASouthEastPosition) {
  const Waypoint sy = user("*SY1", -units(33, 59, 5), -units(151, 22, 30), -13);
  write_user({user("*A", 1), sy, marker()});
  EXPECT_FALSE(run('M', "SY1{Enter}"));
  EXPECT_EQ(row_text(6, 9, 19), "Lat   [33:59.05]  S");
  EXPECT_EQ(row_text(8, 9, 19), "Lon   [151:22.30] E");
  EXPECT_EQ(row_text(10, 9, 11), "Mvar  [-13]");
  ASSERT_TRUE(run('M', "SY1{Enter}{Enter}{Enter}{Enter}"));
  EXPECT_EQ(user_file(), encode_all(std::vector{user("*A", 1), sy, marker()}));
  // Moved north across the equator: N in the latitude field.
  ASSERT_TRUE(run('M', "SY1{Enter}N{Enter}{Enter}{Enter}"));
  Waypoint north = sy;
  north.lat = units(33, 59, 5);
  EXPECT_EQ(user_file(), encode_all(std::vector{user("*A", 1), north, marker()}));
}

TEST_F(UserWaypoints, AbandonedOperationsLeaveTheFileAsItWas) {
  const std::vector<Waypoint> before{user("*A", 1), user("*C", 3)};
  struct Case {
    char mode;
    const char* keys;
    int message_row;
    const char* message;
  };
  const Case cases[] = {
      {'A', "A{Enter}{Enter}", 7, "Ident in use: Operation Abandoned."},
      {'R', "C{Enter}{Enter}", 7, "Ident in use: Operation Abandoned."},
      {'M', "B{Enter}{Enter}", 7, "Ident not found: Operation Abandoned."},
      {'D', "B{Enter}{Enter}", 7, "Ident not found: Operation Abandoned."},
      {'A', "B{Enter}4505.1{Enter}07305.10{Enter}14{Enter}{Enter}", 4,
       "All 7 digits of Lat MUST be entered."},
      {'A', "B{Enter}4505.10{Enter}7305.10{Enter}14{Enter}{Enter}", 4,
       "All 8 digits of Lon MUST be entered."},
      {'A', "B{Enter}4505.10{Enter}07305.10{Enter}{Enter}{Enter}", 4,
       "Magnetic Variation MUST be entered."},
      {'A', "B{Enter}4505.10{Esc}", -1, ""},
      {'A', "{Esc}", -1, ""},
      {'D', "{Enter}", -1, ""},  // an empty ident
      {'R', "B{Enter}XYZ{Enter}{Enter}{Enter}{Enter}", 5, "NOT FOUND"},
  };
  for (const Case& c : cases) {
    write_user(before);
    host.type(c.keys);
    try {
      user_waypoint_screen(c.mode);
    } catch (const KeysExhausted&) {
      ADD_FAILURE() << c.mode << " " << c.keys << " still asking\n" << screen_text();
    }
    EXPECT_EQ(user_file(), encode_all(before)) << c.mode << " " << c.keys;
    EXPECT_EQ(host.keys_left(), 0u) << c.mode << " " << c.keys;
  }
  // The messages, each seen before its Press ENTER.
  for (const Case& c : cases) {
    if (c.message_row < 0) continue;
    write_user(before);
    std::string keys = c.keys;
    keys.resize(keys.size() - 7);  // stop at the pause
    EXPECT_FALSE(run(c.mode, keys));
    const std::string text = c.message;
    const int col = text == "NOT FOUND" ? 15 : (c.message_row == 7 ? 3 : 0);
    EXPECT_EQ(row_text(c.message_row, col, text.size()), text) << c.keys;
  }
}

TEST_F(UserWaypoints, AFailedWriteKeepsEveryWaypoint) {
  // A folder in the way of the scratch file makes every write fail.
  std::filesystem::create_directory(card / "USER.$$$");
  const std::vector<Waypoint> before{user("*A", 1), user("*C", 3)};
  struct Case {
    char mode;
    std::string keys;
  };
  const Case cases[] = {
      {'A', add_keys("B", "4505.10", "07305.10", "14")},
      {'M', "A{Enter}4505.10{Enter}07305.10{Enter}14{Enter}"},
      {'D', "C{Enter}"},
  };
  for (const Case& c : cases) {
    write_user(before);
    EXPECT_FALSE(run(c.mode, c.keys)) << c.mode;
    EXPECT_EQ(row_text(7, 3, 20), "Can't access USER.DB") << c.mode;
    EXPECT_TRUE(run(c.mode, "{Enter}")) << c.mode;
    EXPECT_EQ(user_file(), encode_all(before)) << c.mode;
  }
}

TEST_F(UserWaypoints, RelativeAddMovesFromTheReferenceAlongTheTrueDirection) {
  struct Case {
    const char* reference;
    const char* variation_keys;  // typed over the reference's variation
    int var;
    double true_course;
  };
  const Case cases[] = {
      {"ACK", "", 0, 90.0},
      {"NORD", "", -14, 104.0},  // east variation: magnetic 090 is true 104
      {"ACK", "5", 5, 85.0},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(card / "USER.DB");
    const std::string keys = std::string("R1{Enter}") + c.reference + "{Enter}60{Enter}090{Enter}" +
                             c.variation_keys + "{Enter}";
    ASSERT_TRUE(run('R', keys)) << c.reference << "\n" << screen_text();
    double lat = 45.0, lon = 0.0;
    dead_reckon('D', lat, lon, 60.0, c.true_course);
    const std::string expected =
        encode_all(std::vector{user("*R1", static_cast<std::int32_t>(lat * 36000.0),
                                    static_cast<std::int32_t>(lon * 36000.0), c.var)});
    EXPECT_EQ(user_file(), expected) << c.reference;
    // 60 nm due east at 45 north is about 1.414 degrees of longitude.
    if (c.true_course == 90.0) {
      EXPECT_NEAR(lon, -1.414, 0.001);
    }
  }
}

// Fiji: east of Nausori across the 180 degree meridian the waypoint is a west longitude.
TEST_F(UserWaypoints, RelativeAddAcrossTheDateLineStaysWithin180Degrees) {
  card.write_wp({make_waypoint(FAC_VOR_DME, "NA", -18.04333, -178.55925, -13),
                 make_waypoint(FAC_VOR, "WEST", 10.0, 179.9, 0)});
  struct Case {
    const char* keys;
    double lat, lon, dist, course;
    double expected_lon;
  };
  const Case cases[] = {
      {"R1{Enter}NA{Enter}100{Enter}090{Enter}{Enter}", -18.04333, -178.55925, 100.0, 103.0,
       179.73},
      {"R1{Enter}WEST{Enter}30{Enter}270{Enter}{Enter}", 10.0, 179.9, 30.0, 270.0, -179.59},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(card / "USER.DB");
    ASSERT_TRUE(run('R', c.keys)) << c.keys << "\n" << screen_text();
    const std::string bytes = user_file();
    ASSERT_EQ(bytes.size(), 30u);
    Waypoint w;
    decode_record(reinterpret_cast<const std::uint8_t*>(bytes.data()), w);
    double lat = to_db_units(c.lat) / 36000.0, lon = to_db_units(c.lon) / 36000.0;
    dead_reckon('D', lat, lon, c.dist, c.course);
    EXPECT_EQ(w.lat, static_cast<std::int32_t>(lat * 36000.0)) << c.keys;
    EXPECT_NEAR(w.lon / 36000.0, c.expected_lon, 0.01) << c.keys;
    EXPECT_NEAR(std::fabs(w.lon / 36000.0 - lon), 360.0, 1.0 / 36000.0) << c.keys;
  }
}

TEST_F(UserWaypoints, RelativeAddShowsTheReferencesVariation) {
  EXPECT_FALSE(run('R', "R1{Enter}NORD{Enter}60{Enter}090{Enter}"));
  EXPECT_EQ(row_text(9, 3, 31), "VERIFY MAG VAR FOR NORD  [-14]\xF8");
  EXPECT_TRUE(run('R', "{Enter}"));
}

TEST_F(UserWaypoints, TheListShowsTwelveToAPageAndStopsAtTheEndMarker) {
  std::vector<Waypoint> records;
  for (int i = 0; i < 13; ++i)
    records.push_back(user(("*W" + std::to_string(10 + i)).c_str(), units(45, 5, 10),
                           units(73, 5, 10), i == 0 ? -14 : 7));
  records.push_back(marker());
  write_user(records);
  EXPECT_FALSE(run('L', ""));
  EXPECT_EQ(row_text(0, 0, 29), "IDENT LAT      LON       MVAR");
  EXPECT_EQ(row_text(1, 0, 28), "*W10  45:05.10 073:05.10 -14");
  EXPECT_EQ(row_text(12, 0, 4), "*W21");
  EXPECT_EQ(row_text(13, 0, 5), "     ");
  EXPECT_FALSE(run('L', "{Enter}"));
  EXPECT_EQ(row_text(1, 0, 28), "*W22  45:05.10 073:05.10   7");
  EXPECT_EQ(row_text(2, 0, 5), "     ");
  EXPECT_TRUE(run('L', "{Enter}{Enter}"));

  // South and east: the whole texts, nothing of the position cut off.
  write_user({user("*SY1", -units(33, 59, 5), -units(151, 22, 30), -13),
              user("*ZH", units(47, 28, 50), -units(8, 32, 50), -3)});
  EXPECT_FALSE(run('L', ""));
  EXPECT_EQ(row_text(1, 0, 31), "*SY1  -33:59.05 -151:22.30 -13 ");
  EXPECT_EQ(row_text(2, 0, 30), "*ZH   47:28.50 -008:32.50  -3 ");
  EXPECT_TRUE(run('L', "{Enter}"));

  write_user({});
  EXPECT_TRUE(run('L', ""));  // an empty file: nothing to show
  std::filesystem::remove(card / "USER.DB");
  EXPECT_TRUE(run('L', ""));
  EXPECT_EQ(user_file(), "") << "created empty";
}

}  // namespace
