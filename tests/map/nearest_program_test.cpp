// The nearest airports (N) in the three running programs, headless, on the test world in
// DEMO mode: the list against a great-circle computation of this file's own from the
// records of wp.db and rwy.db, the runway and kind requests, the list kept current as the
// aircraft moves, Esc, and a direct-to chosen from the list and flown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "db/fields.h"
#include "db/records.h"
#include "map/map_program.h"
#include "map/panel_layout.h"
#include "support/every_machine.h"

namespace {

constexpr double UNITS = 36000.0;
constexpr double NM_PER_RAD = 3437.7468;
constexpr double RAD = std::numbers::pi / 180;

// TWV, the VOR the aircraft starts from.
constexpr double TWV_LAT = 42.05, TWV_LON = 71.0;

struct Expected {
  std::string ident;
  double dist, brg;
  int runway_ft;
  char kind;  // ' ' land, 'H', 'W'
};

// Every field of the fixture database's wp.db of the kinds asked for, with the longest
// of its rwy.db lengths, nearest first from (lat, lon) by the haversine distance; wp.db
// order among equals.
std::vector<Expected> expected_fields(double lat, double lon, bool heli, bool water, int min_ft) {
  const std::string wp = read_file(fixture_database() / "wp.db");
  const std::string rwy = read_file(fixture_database() / "rwy.db");
  std::vector<Expected> all;
  for (std::size_t i = 0; i + Waypoint::SIZE <= wp.size(); i += Waypoint::SIZE) {
    Waypoint w;
    decode_record(reinterpret_cast<const std::uint8_t*>(wp.data() + i), w);
    const bool land = w.type == 14 || w.type == 17 || w.type == 18 || w.type == 19 || w.type == 32;
    const char kind = land ? ' ' : w.type == 15 ? 'H' : w.type == 13 ? 'W' : 0;
    if (!kind || (kind == 'H' && !heli) || (kind == 'W' && !water)) continue;
    int longest = 0;
    for (int k = 0; k < w.runway_count; ++k) {
      RunwayRecord r;
      decode_record(reinterpret_cast<const std::uint8_t*>(rwy.data() + (w.first_runway - 1 + k) * RunwayRecord::SIZE), r);
      longest = std::max<int>(longest, r.length);
    }
    if (kind == ' ' && longest < min_ft) continue;
    const double lat2 = w.lat / UNITS, lon2 = w.lon / UNITS;
    const double dlat = (lat2 - lat) * RAD, dlon = (lon - lon2) * RAD;  // east positive
    const double h = std::pow(std::sin(dlat / 2), 2) +
                     std::cos(lat * RAD) * std::cos(lat2 * RAD) * std::pow(std::sin(dlon / 2), 2);
    double brg = std::atan2(std::sin(dlon) * std::cos(lat2 * RAD),
                            std::cos(lat * RAD) * std::sin(lat2 * RAD) -
                                std::sin(lat * RAD) * std::cos(lat2 * RAD) * std::cos(dlon)) / RAD;
    if (brg < 0) brg += 360;
    all.push_back({std::string(w.ident, 5), 2 * std::asin(std::sqrt(h)) * NM_PER_RAD, brg, longest, kind});
  }
  std::stable_sort(all.begin(), all.end(), [](const Expected& a, const Expected& b) { return a.dist < b.dist; });
  if (all.size() > 9) all.resize(9);
  return all;
}

// The list's lines as this machine lays them out, with the receiver's variation (none in
// DEMO).
std::vector<std::string> expected_lines(const std::vector<Expected>& fields, const std::string& title,
                                        const std::string& ete, double variation_west = 0) {
  const bool wide = panel_layout().wide_text;
  std::vector<std::string> lines{title, wide ? "  IDENT BRG    NM  ETE   RWY" : "  IDENT BRG  NM  ETE RWY"};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Expected& f = fields[i];
    char dist[16], runway[16], line[64];
    if (wide)
      std::snprintf(dist, sizeof dist, f.dist < 999.95 ? "%5.1f" : "%5.0f", f.dist);
    else
      std::snprintf(dist, sizeof dist, f.dist < 9.95 ? "%3.1f" : "%3.0f", f.dist);
    if (f.kind != ' ')
      std::snprintf(runway, sizeof runway, "%*c", wide ? 5 : 3, f.kind);
    else if (f.runway_ft > 0)
      std::snprintf(runway, sizeof runway, "%*d", wide ? 5 : 3, wide ? f.runway_ft : f.runway_ft / 100);
    else
      std::snprintf(runway, sizeof runway, "%*s", wide ? 5 : 3, "");
    const double magnetic = std::fmod(f.brg + variation_west + 360, 360);
    std::snprintf(line, sizeof line, "%zu %s %3.0f %s %s %s", i + 1, f.ident.c_str(), magnetic, dist, ete.c_str(), runway);
    lines.emplace_back(line);
  }
  lines.emplace_back("SELECT ITEM");
  return lines;
}

// The popup window's lines as last drawn before snap `snap`: the lines in one column from
// the window's first row down, the last window that began with "NEAREST".
std::vector<std::string> list_lines(const std::string& transcript, std::size_t snap) {
  const PanelLayout& p = panel_layout();
  std::vector<std::string> lines;
  int col = -1;
  for (const TracedText& t : traced_before(transcript, snap)) {
    if (t.row == p.popup_first_row && t.text.rfind("NEAREST", 0) == 0) {
      lines = {t.text};
      col = t.col;
    } else if (t.col == col && t.row == p.popup_first_row + p.line_pitch * static_cast<int>(lines.size())) {
      lines.push_back(t.text);
    } else if (t.col == col && t.row == p.popup_first_row) {
      col = -1;  // another window
    }
  }
  return lines;
}

std::string last_at(const std::string& transcript, std::size_t snap, PanelPoint at) {
  return last_text_at(traced_before(transcript, snap), at.row, at.col);
}

class NearestOnEveryMachine : public EveryMachineTest {
 protected:
  ProgramRun run(MapProgram& p, const std::string& script) { return p.run(script, GetParam()->program); }
};

// Parked at TWV: every request's list against the computation, and Esc after each one
// leaves the map as it was (the prompt again, no list, no CDI leg).
TEST_P(NearestOnEveryMachine, TheListsAgreeWithAGreatCircleComputation) {
  struct Request {
    const char* typed;
    bool heli, water;
    int min_ft;
    const char* title;
  };
  const Request requests[] = {
      {"N", false, false, 0, "NEAREST"},
      {"N4000", false, false, 4000, "NEAREST 4000FT"},
      {"NH", true, false, 0, "NEAREST +H"},
      {"NWH3000", true, true, 3000, "NEAREST +H +W 3000FT"},
  };
  std::string script = MapProgram::demo_keys("TWV", "090", "0") + "{wait 2}";
  for (const Request& q : requests) script += std::string(q.typed) + "{Enter}{wait 1.5}{snap}{Esc}{wait 1.5}{snap}";
  MapProgram p;
  const ProgramRun r = run(p, script);
  ASSERT_GE(r.snaps.size(), 2 * std::size(requests)) << r.transcript;
  for (std::size_t k = 0; k < std::size(requests); ++k) {
    const Request& q = requests[k];
    const std::vector<Expected> fields = expected_fields(TWV_LAT, TWV_LON, q.heli, q.water, q.min_ft);
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(list_lines(r.transcript, 2 * k), expected_lines(fields, q.title, "=:==")) << q.typed;
    EXPECT_EQ(last_at(r.transcript, 2 * k + 1, panel_layout().prompt), ":") << q.typed;
    EXPECT_TRUE(list_lines(r.transcript, 2 * k + 1).empty()) << q.typed;
  }
  // Nothing set a CDI leg: its header has only ever said so.
  const PanelPoint header = panel_layout().from_ident;
  for (std::size_t k = 0; k < r.snaps.size(); ++k) {
    for (const TracedText& t : traced_before(r.transcript, k)) {
      if (t.row == header.row && t.col == header.col) {
        EXPECT_EQ(t.text, "NO CDI INFO");
      }
    }
  }
  // The runway filter leaves out KSML's 2000 ft and the heliport's pad; the requests
  // for the heliport and the seaplane base list them.
  const auto idents = [](const std::vector<Expected>& fields) {
    std::vector<std::string> out;
    for (const Expected& f : fields) out.push_back(f.ident);
    return out;
  };
  const auto has = [](const std::vector<std::string>& v, const char* ident) {
    return std::find(v.begin(), v.end(), ident) != v.end();
  };
  EXPECT_TRUE(has(idents(expected_fields(TWV_LAT, TWV_LON, false, false, 0)), "KSML "));
  EXPECT_FALSE(has(idents(expected_fields(TWV_LAT, TWV_LON, false, false, 4000)), "KSML "));
  EXPECT_TRUE(has(idents(expected_fields(TWV_LAT, TWV_LON, true, true, 3000)), "H01  "));
  EXPECT_TRUE(has(idents(expected_fields(TWV_LAT, TWV_LON, true, true, 3000)), "S01  "));
}

// Out over the Atlantic from a user waypoint, 200 nm east of the test world's easternmost
// airport: the same list, far away.
TEST_P(NearestOnEveryMachine, OverWaterTheNearestAreFarAway) {
  constexpr double SEA_LAT = 42.2, SEA_LON = 66.3;  // KMIL is at 42.2 N 70.8 W
  MapProgram p;
  Waypoint sea;
  set_padded(sea.ident, "*SEA");
  sea.lat = to_db_units(SEA_LAT);
  sea.lon = to_db_units(SEA_LON);
  std::uint8_t bytes[Waypoint::SIZE];
  encode_record(sea, bytes);
  write_file(p.card / "USER.DB", std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
  const ProgramRun r = run(p, MapProgram::demo_keys("*SEA", "090", "0") + "{wait 2}N{Enter}{wait 1.5}{snap}");
  ASSERT_FALSE(r.snaps.empty()) << r.transcript;
  const std::vector<Expected> fields = expected_fields(to_db_units(SEA_LAT) / UNITS, to_db_units(SEA_LON) / UNITS,
                                                       false, false, 0);
  ASSERT_EQ(fields.front().ident, "KMIL ");
  EXPECT_NEAR(fields.front().dist, 200, 1.0);
  EXPECT_EQ(list_lines(r.transcript, 0), expected_lines(fields, "NEAREST", "=:==")) << r.transcript;
}

// A world of two airports 0.5 degrees west and east of a fix on its latitude, the same
// distance away (rounding puts the eastern one a hair nearer): listed in wp.db order, by
// ident, with the same distance shown.
TEST_P(NearestOnEveryMachine, EqualDistancesKeepDatabaseOrder) {
  static const TempDir world;
  static const std::filesystem::path database = [] {
    const std::string version = " Version - equal distances test world. Not for navigation.\n\n";
    write_file(world / "fix.dat", "I\n600" + version + " 30.00000000 -090.00000000 HOME\n99\n");
    const auto airport = [](const char* ident, double east) {
      char text[256];
      std::snprintf(text, sizeof text,
                    "1    100 0 0 %s Equal Distance Test\n100 30.00 1 0 0.25 0 0 0 09 30.00000000 %.8f 0.00 0.00 0 0 0 0 "
                    "27 30.00000000 %.8f 0.00 0.00 0 0 0 0\n",
                    ident, east - 0.01, east + 0.01);
      return std::string(text);
    };
    write_file(world / "apt.dat", "I\n1000" + version + airport("EQA", -90.5) + airport("EQB", -89.5) + "\n99\n");
    write_file(world / "nav.dat", "I\n810" + version + "99\n");
    build_database(world.path(), "29,-92,31,-88", world / "db");
    return world / "db";
  }();
  MapProgram p(database);
  const ProgramRun r = run(p, MapProgram::demo_keys("HOME", "000", "0") + "{wait 2}N{Enter}{wait 1.5}{snap}");
  ASSERT_FALSE(r.snaps.empty()) << r.transcript;
  const std::vector<std::string> lines = list_lines(r.transcript, 0);
  ASSERT_EQ(lines.size(), 5u) << r.transcript;
  EXPECT_EQ(lines[2].substr(0, 11), "1 EQA   270");
  EXPECT_EQ(lines[3].substr(0, 11), "2 EQB    90");
  EXPECT_EQ(lines[2].substr(12), lines[3].substr(12)) << "the same distance, ETE and runway";
}

// A request the command cannot read, and one no airport meets.
TEST_P(NearestOnEveryMachine, RequestsItCannotMeetSaySo) {
  MapProgram p;
  const ProgramRun r = run(p, MapProgram::demo_keys("TWV", "090", "0") +
                                  "{wait 2}NX{Enter}{wait 1}{snap}{Esc}N3K{Enter}{wait 1}{snap}{Esc}"
                                  "N32767{Enter}{wait 1}{snap}{Esc}NHH{Enter}{wait 1}{snap}{Esc}");
  ASSERT_GE(r.snaps.size(), 4u) << r.transcript;
  const PanelPoint prompt = panel_layout().prompt;
  EXPECT_EQ(last_at(r.transcript, 0, prompt), "==BAD ENTRY==") << r.transcript;
  EXPECT_EQ(last_at(r.transcript, 1, prompt), "==BAD ENTRY==");
  EXPECT_EQ(last_at(r.transcript, 2, prompt), "==NO DATA==");
  EXPECT_EQ(last_at(r.transcript, 3, prompt), "==BAD ENTRY==");
  for (std::size_t k = 0; k < 4; ++k) EXPECT_TRUE(list_lines(r.transcript, k).empty());
}

// A receiver at TWV reporting 15 degrees of westerly variation: the list of NAV mode,
// bearings magnetic.
TEST_P(NearestOnEveryMachine, WithAReceiverTheBearingsAreMagnetic) {
  MapProgram p;
  std::string capture;
  for (int second = 0; second < 60; ++second) {
    char body[96], sentence[128];
    std::snprintf(body, sizeof body, "GPRMC,1200%02d.00,A,4203.0000,N,07100.0000,W,000.0,090.0,150625,015.0,W,A",
                  second);
    unsigned sum = 0;
    for (const char* c = body; *c; ++c) sum ^= static_cast<unsigned char>(*c);
    std::snprintf(sentence, sizeof sentence, "$%s*%02X\r\n", body, sum);
    capture += sentence;
  }
  write_file(p.card / "flight.nmea", capture);
  const ProgramRun r = p.run("on{wait 1}{Esc}{Esc}m{wait 3}N{Enter}{wait 1.5}{snap}{Esc}{wait 1}", GetParam()->program,
                             {"--serial", "file:" + (p.card / "flight.nmea").string()});
  ASSERT_FALSE(r.snaps.empty()) << r.transcript;
  EXPECT_EQ(list_lines(r.transcript, 0),
            expected_lines(expected_fields(TWV_LAT, TWV_LON, false, false, 0), "NEAREST", "=:==", 15))
      << r.transcript;
}

// Flying east at 120 kt the list shown is redrawn from each new position: its distances
// change without the command being typed again, and the ETE is that of the distance.
TEST_P(NearestOnEveryMachine, TheListStaysCurrentWhileShown) {
  MapProgram p;
  const ProgramRun r = run(p, MapProgram::demo_keys("TWV", "090", "120") + "{wait 2}N{Enter}{wait 1.5}{snap}{wait 30}{snap}");
  ASSERT_GE(r.snaps.size(), 2u) << r.transcript;
  const std::vector<std::string> before = list_lines(r.transcript, 0), after = list_lines(r.transcript, 1);
  ASSERT_GE(before.size(), 4u) << r.transcript;
  ASSERT_EQ(before.size(), after.size());
  EXPECT_NE(before, after);
  // A line's ETE is its distance at 120 kt (two miles a minute), within the rounding of
  // the distance shown.
  const bool wide = panel_layout().wide_text;
  for (std::size_t i = 2; i + 1 < after.size(); ++i) {
    const std::string& line = after[i];
    const std::string dist_text = line.substr(12, wide ? 5 : 3);
    const double dist = std::stod(dist_text);
    const double half_unit = dist_text.find('.') != std::string::npos ? 0.05 : 0.5;
    const std::string ete = line.substr(wide ? 18 : 16, 4);
    ASSERT_EQ(ete[1], ':') << line;
    const int minutes = std::stoi(ete.substr(0, 1)) * 60 + std::stoi(ete.substr(2));
    EXPECT_GE(minutes, static_cast<int>((dist - half_unit) / 2)) << line;
    EXPECT_LE(minutes, static_cast<int>((dist + half_unit) / 2)) << line;
  }
}

// With the panel's estimates on the average speed (K; DEMO keeps no average, so the
// panel's ETE is "=:=="), the list's ETE is still that of the present ground speed.
TEST_P(NearestOnEveryMachine, TheEteIsAtThePresentGroundSpeed) {
  MapProgram p;
  const ProgramRun r = run(p, MapProgram::demo_keys("TWV", "090", "60") +
                                  "{wait 2}K{Enter}{wait 1}N{Enter}{wait 1.5}{snap}");
  ASSERT_FALSE(r.snaps.empty()) << r.transcript;
  const std::vector<std::string> lines = list_lines(r.transcript, 0);
  ASSERT_GE(lines.size(), 4u) << r.transcript;
  const bool wide = panel_layout().wide_text;
  for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
    const std::string dist_text = lines[i].substr(12, wide ? 5 : 3);
    const double dist = std::stod(dist_text);
    const double half_unit = dist_text.find('.') != std::string::npos ? 0.05 : 0.5;
    const std::string ete = lines[i].substr(wide ? 18 : 16, 4);
    const int minutes = std::stoi(ete.substr(0, 1)) * 60 + std::stoi(ete.substr(2));
    EXPECT_GE(minutes, static_cast<int>(dist - half_unit)) << lines[i];  // a mile a minute
    EXPECT_LE(minutes, static_cast<int>(dist + half_unit)) << lines[i];
  }
}

// From KTWR the list's KSML is chosen with its digit: the CDI leg is @POS direct to KSML,
// as CDKSML sets it; turned onto the bearing shown, the aircraft closes on KSML and stays
// on the course line.
TEST_P(NearestOnEveryMachine, ADirectToFromTheListIsFlown) {
  MapProgram p;
  const std::string start = MapProgram::demo_keys("KTWR", "090", "120") + "{wait 2}N{Enter}{wait 1.5}{snap}";
  const ProgramRun listed = run(p, start);
  ASSERT_FALSE(listed.snaps.empty()) << listed.transcript;
  const std::vector<std::string> lines = list_lines(listed.transcript, 0);
  std::size_t item = 0;
  for (std::size_t i = 2; i < lines.size(); ++i)
    if (lines[i].substr(2, 5) == "KSML ") item = i - 1;
  ASSERT_NE(item, 0u) << listed.transcript;
  const std::string bearing = lines[item + 1].substr(8, 3);

  MapProgram q;
  const ProgramRun r = run(q, start + std::to_string(item) + "{wait 1.5}{snap}H" + bearing + "{Enter}{wait 1.5}{snap}{wait 60}{snap}");
  ASSERT_GE(r.snaps.size(), 4u) << r.transcript;
  const PanelLayout& at = panel_layout();
  EXPECT_EQ(last_at(r.transcript, 1, at.from_ident), "@POS") << r.transcript;
  EXPECT_EQ(last_at(r.transcript, 1, at.to_ident), "KSML ");
  EXPECT_TRUE(list_lines(r.transcript, 1).empty()) << "the choice takes the list away";
  EXPECT_EQ(last_at(r.transcript, 1, at.prompt), ":");
  // The distances to TO over the minute after the turn.
  std::vector<double> dists;
  for (const TracedText& t : traced_before(r.transcript, 3))
    if (t.row == at.to_dist.row && t.col == at.to_dist.col) dists.push_back(std::stod(t.text));
  ASSERT_GE(dists.size(), 50u) << r.transcript;
  EXPECT_NEAR(dists.front() - dists.back(), 2.0, 0.15) << "a minute at 120 kt towards KSML";
  const std::string deviation_left = last_at(r.transcript, 3, at.deviation_left);
  const std::string deviation_right = last_at(r.transcript, 3, at.deviation_right);
  const std::string deviation = deviation_left != "(none)" ? deviation_left : deviation_right;
  ASSERT_NE(deviation, "(none)");
  EXPECT_LE(std::stod(deviation), 0.1) << "on the course line";
}

INSTANTIATE_EVERY_MACHINE(NearestOnEveryMachine);

}  // namespace
