// A bounded fuzz of the input readers and the assembly: short random files made from the
// fixture lines (mutated, cut, mixed with random bytes) must never crash a reader, and
// whatever they yield must keep the records' invariants. Fixed seeds keep it repeatable.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "apt_reader.h"
#include "assemble.h"
#include "awy_reader.h"
#include "database_files.h"
#include "fix_reader.h"
#include "nav_reader.h"
#include "openair_reader.h"
#include "places_reader.h"
#include "test_support.h"

namespace {

using namespace crvdb;
using namespace crvdb_test;

std::vector<std::string> lines_of(const std::string& path) {
  const auto bytes = read_bytes(path);
  std::vector<std::string> lines;
  std::string line;
  for (const auto b : bytes) {
    if (b == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(static_cast<char>(b));
    }
  }
  return lines;
}

class Mutator {
 public:
  explicit Mutator(unsigned seed) : rng_(seed) {}

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  std::string mutate(std::string line) {
    switch (below(8)) {
      case 0: return line;
      case 1:  // cut anywhere
        return line.substr(0, static_cast<std::size_t>(below(static_cast<int>(line.size()) + 1)));
      case 2:  // flip bytes
        for (int k = below(4); k >= 0 && !line.empty(); --k)
          line[static_cast<std::size_t>(below(static_cast<int>(line.size())))] = static_cast<char>(below(256));
        return line;
      case 3: {  // drop a token
        const auto at = line.find(' ', static_cast<std::size_t>(below(static_cast<int>(line.size()) + 1)));
        if (at == std::string::npos) return line;
        const auto end = line.find(' ', at + 1);
        return line.substr(0, at) + (end == std::string::npos ? "" : line.substr(end));
      }
      case 4: {  // a digit run made huge, negative or odd
        static const char* const numbers[] = {"99999999999999999999", "-1", "nan", "1e308", "-0", "360.0001", "."};
        const auto at = line.find_first_of("0123456789");
        if (at == std::string::npos) return line;
        return line.substr(0, at) + numbers[below(7)] + line.substr(at + 1);
      }
      case 5: return line + "\r";
      case 6: {  // random bytes
        std::string s;
        for (int k = below(40); k > 0; --k) s.push_back(static_cast<char>(below(256)));
        return s;
      }
      default: return line + " " + line;
    }
  }

  // A header kept most of the time, then random mutated lines from the seeds.
  std::string file(const std::vector<std::string>& seeds, std::size_t header_lines) {
    std::string out;
    const bool keep_header = below(5) != 0;
    for (std::size_t i = 0; i < header_lines && i < seeds.size(); ++i)
      out += (keep_header ? seeds[i] : mutate(seeds[i])) + "\n";
    for (int k = below(30); k > 0; --k) {
      const std::string& seed = seeds[header_lines + static_cast<std::size_t>(below(static_cast<int>(seeds.size() - header_lines)))];
      out += mutate(seed) + (below(10) == 0 ? "" : "\n");
    }
    return out;
  }

 private:
  std::mt19937 rng_;
};

bool valid(const LatLon& p) { return std::isfinite(p.lat) && std::isfinite(p.lon) && valid_position(p.lat, p.lon); }
bool valid_ident(const std::string& s) { return !s.empty() && s.size() <= 5; }

TEST(ReadersFuzz, ShortRandomInputsNeverBreakTheReadersOrTheBuild) {
  const auto apt_seeds = lines_of(fixture("apt.dat"));
  const auto nav_seeds = lines_of(fixture("nav.dat"));
  const auto fix_seeds = lines_of(fixture("fix.dat"));
  const auto awy_seeds = lines_of(fixture("awy.dat"));
  const auto poi_seeds = lines_of(fixture("poi.dat"));
  const auto air_seeds = lines_of(fixture("airspace.txt"));
  const char* const csv_files[] = {"airports.csv", "runways.csv", "airport-frequencies.csv", "navaids.csv"};
  std::vector<std::vector<std::string>> csv_seeds;
  for (const char* f : csv_files) csv_seeds.push_back(lines_of(fixture(std::string("ourairports/") + f)));
  TempDir dir;
  Mutator m(20251002);
  for (int iteration = 0; iteration < 250; ++iteration) {
    write_text(dir / "apt.dat", m.file(apt_seeds, 3));
    write_text(dir / "nav.dat", m.file(nav_seeds, 3));
    write_text(dir / "fix.dat", m.file(fix_seeds, 3));
    write_text(dir / "awy.dat", m.file(awy_seeds, 3));
    write_text(dir / "poi.dat", m.file(poi_seeds, 0));
    write_text(dir / "air.txt", m.file(air_seeds, 0));
    for (std::size_t f = 0; f < csv_seeds.size(); ++f) write_text(dir / csv_files[f], m.file(csv_seeds[f], 1));

    Diagnostics d(nullptr);
    SourceData s;
    read_apt(dir / "apt.dat", s.apt, d);
    read_nav(dir / "nav.dat", s.nav, d);
    read_fix(dir / "fix.dat", s.fix, d);
    read_awy(dir / "awy.dat", s.awy, d);
    read_places(dir / "poi.dat", s.places, d);
    read_openair(dir / "air.txt", s.airspaces, d);
    const OurAirportsFiles oa{dir / "airports.csv", dir / "runways.csv", dir / "airport-frequencies.csv",
                              dir / "navaids.csv"};
    read_ourairports_airports(oa, s.ourairports, d);
    read_ourairports_navaids(oa.navaids, s.ourairports, d);

    for (const auto& a : s.apt.airports) {
      ASSERT_TRUE(valid_ident(a.ident)) << iteration;
      for (const auto& r : a.runways) ASSERT_TRUE(valid(r.ends[0].pos) && valid(r.ends[1].pos)) << iteration;
      for (const auto& f : a.freqs) ASSERT_TRUE(f.freq_khz >= 100000 && f.freq_khz <= 400000) << iteration;
    }
    for (const auto& r : s.nav.rows) ASSERT_TRUE(valid(r.pos) && valid_ident(r.ident)) << iteration;
    for (const auto& r : s.fix.rows) ASSERT_TRUE(valid(r.pos) && valid_ident(r.ident)) << iteration;
    for (const auto& seg : s.awy.segments) ASSERT_TRUE(valid(seg.pos1) && valid(seg.pos2) && !seg.names.empty()) << iteration;
    for (const auto& p : s.places) ASSERT_TRUE(valid(p.pos) && !p.name.empty()) << iteration;
    for (const auto& a : s.ourairports.airports) {
      ASSERT_TRUE(valid(a.pos) && !a.ident.empty()) << iteration;
      for (const auto& r : a.runways)
        for (const auto& e : r.ends) ASSERT_TRUE(!e.pos || valid(*e.pos)) << iteration;
    }
    for (const auto& n : s.ourairports.navaids) ASSERT_TRUE(valid(n.pos) && valid_ident(n.ident)) << iteration;
    for (const auto& a : s.airspaces) {
      ASSERT_FALSE(a.pieces.empty()) << iteration;
      for (const auto& p : a.pieces)
        ASSERT_TRUE(p.kind == OutlinePiece::POINT ? valid(p.point)
                                                  : valid(p.centre) && p.radius_nm > 0 && std::isfinite(p.start_deg))
            << iteration;
    }

    AssembleOptions options;
    options.data_date = {2025, 10, 2};
    options.validity_text = "FUZZ";
    Database db;
    if (!assemble_database(s, options, db, d)) continue;
    for (std::size_t i = 1; i < db.waypoints.size(); ++i)
      ASSERT_LE(std::memcmp(db.waypoints[i - 1].ident, db.waypoints[i].ident, 5), 0) << iteration;
    for (const auto& w : db.waypoints) {
      ASSERT_LE(w.first_runway + w.runway_count, db.runways.size() + 1) << iteration;
      ASSERT_LE(w.first_ils + w.ils_count, db.ils.size() + 1) << iteration;
      ASSERT_LE(w.first_freq + w.freq_count, db.freqs.size() + 1) << iteration;
      ASSERT_LE(w.name_rec, db.names.size()) << iteration;
      ASSERT_LE(w.city_rec, db.cities.size()) << iteration;
    }
    for (const auto& h : db.sua) ASSERT_LE(h.first_element - 1u + h.element_count, db.elements.size()) << iteration;
    ASSERT_EQ(database_files(db).size(), std::size(INTEGRITY_LIST) + std::size(CHECKSUM_FILES));
  }
}

}  // namespace
