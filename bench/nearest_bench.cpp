// The nearest airports (the map command N): the nine nearest made for a position, on
// real databases built by crvdb (CRV_BENCH_NEAREST_DBS="name=dir,name=dir...", each dir
// holding wp.db and rwy.db) and on made-up files of 1,000 to 65,535 airports in a 10 x 10
// degree box, to show how the cost grows with the airports of a region.
//
// Per database:
//   query      AirportIndex::nearest, nine land airports, at positions spread over the region
//   runway     the same with a runway of at least 5,000 ft (N5000)
//   list       the list the pilot sees: refresh_nearest_list, as each frame makes it while
//              it is shown (the index query, the bearings, the eleven line texts)
//   build      reading wp.db and rwy.db into the index (once a run, at the first N)
//   scan       the floor to beat: every airport's haversine distance and a partial sort
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/data_files.h"
#include "db/airport_index.h"
#include "db/fields.h"
#include "db/records.h"
#include "map/command_strip.h"
#include "map/nearest_list.h"
#include "nav/nav_state.h"

namespace {

namespace fs = std::filesystem;

struct Region {
  std::string name;
  fs::path dir;
  bool made_up = false;
};

struct Box {
  double south, west, north, east;  // degrees; longitude WEST positive
};

// The positions a query is made at: the region's airports' box, 1,024 points in it.
std::vector<std::pair<double, double>> positions_in(const Box& box) {
  std::mt19937 random(21);
  std::uniform_real_distribution<double> lat(box.south, box.north), lon(box.east, box.west);
  std::vector<std::pair<double, double>> out;
  for (int i = 0; i < 1024; ++i) out.emplace_back(lat(random), lon(random));
  return out;
}

std::vector<Waypoint> read_waypoints(const fs::path& wp) {
  std::vector<Waypoint> out;
  std::FILE* f = std::fopen(wp.c_str(), "rb");
  if (!f) return out;
  std::uint8_t bytes[Waypoint::SIZE];
  while (std::fread(bytes, 1, sizeof bytes, f) == sizeof bytes) {
    out.emplace_back();
    decode_record(bytes, out.back());
  }
  std::fclose(f);
  return out;
}

Box airport_box(const std::vector<Waypoint>& records) {
  Box b{90, -180, -90, 180};
  for (const Waypoint& w : records) {
    if (airport_kind(w.type) != AIRPORT_KIND_LAND) continue;
    const double lat = from_db_units(w.lat), lon = from_db_units(w.lon);
    b.south = std::min(b.south, lat);
    b.north = std::max(b.north, lat);
    b.east = std::min(b.east, lon);
    b.west = std::max(b.west, lon);
  }
  return b;
}

// A made-up region: `count` land airports spread over 40 to 50 N, 70 to 80 W, each with
// one runway of 1,000 to 12,000 ft.
fs::path made_up_region(int count) {
  const fs::path dir = fs::temp_directory_path() /
                       ("crv-bench-nearest-" + std::to_string(::getpid()) + "-" + std::to_string(count));
  fs::create_directories(dir);
  std::mt19937 random(static_cast<unsigned>(count));
  std::uniform_real_distribution<double> lat(40, 50), lon(70, 80), length(1000, 12000);
  std::FILE* wp = std::fopen((dir / "wp.db").c_str(), "wb");
  std::FILE* rwy = std::fopen((dir / "rwy.db").c_str(), "wb");
  for (int i = 0; i < count; ++i) {
    Waypoint w;
    w.type = 19;
    char ident[16];
    std::snprintf(ident, sizeof ident, "%05d", i);
    std::copy(ident, ident + 5, w.ident);
    w.lat = to_db_units(lat(random));
    w.lon = to_db_units(lon(random));
    w.runway_count = 1;
    w.first_runway = static_cast<std::uint16_t>(i + 1);
    std::uint8_t bytes[Waypoint::SIZE];
    encode_record(w, bytes);
    std::fwrite(bytes, 1, sizeof bytes, wp);
    RunwayRecord r;
    r.length = static_cast<std::int16_t>(length(random));
    std::uint8_t rb[RunwayRecord::SIZE];
    encode_record(r, rb);
    std::fwrite(rb, 1, sizeof rb, rwy);
  }
  std::fclose(wp);
  std::fclose(rwy);
  return dir;
}

struct Loaded {
  AirportIndex index;
  std::vector<Waypoint> records;
  std::vector<std::pair<double, double>> positions;
  std::size_t land = 0;
};

std::shared_ptr<Loaded> load(const Region& region) {
  auto l = std::make_shared<Loaded>();
  l->records = read_waypoints(region.dir / "wp.db");
  for (const Waypoint& w : l->records) l->land += airport_kind(w.type) == AIRPORT_KIND_LAND ? 1 : 0;
  l->positions = positions_in(airport_box(l->records));
  std::FILE* wp = std::fopen((region.dir / "wp.db").c_str(), "rb");
  std::FILE* rwy = std::fopen((region.dir / "rwy.db").c_str(), "rb");
  l->index.build(wp, rwy);
  std::fclose(wp);
  if (rwy) std::fclose(rwy);
  return l;
}

void count_airports(benchmark::State& state, const Loaded& l) {
  state.counters["airports"] = static_cast<double>(l.index.size());
  state.counters["land"] = static_cast<double>(l.land);
}

void query(benchmark::State& state, const std::shared_ptr<Loaded>& l, int min_runway_ft) {
  std::size_t k = 0;
  for (auto _ : state) {
    AirportQuery q;
    q.lat = l->positions[k % l->positions.size()].first;
    q.lon = l->positions[k % l->positions.size()].second;
    q.min_runway_ft = min_runway_ft;
    ++k;
    benchmark::DoNotOptimize(l->index.nearest(q, NEAREST_MAX));
  }
  count_airports(state, *l);
}

// The list as the map cycle remakes it each frame: the program's own database (wp.db held
// open, rwy.db in the current directory) and its list shown for "N".
void list(benchmark::State& state, const Region& region, const std::shared_ptr<Loaded>& l) {
  const fs::path before = fs::current_path();
  fs::current_path(region.dir);
  db_files.wp = std::fopen("wp.db", "rb");
  nav_state.lat = l->positions[0].first;
  nav_state.lon = l->positions[0].second;
  nav_state.ground_speed = 120;
  std::snprintf(command_strip.cmd_text, sizeof command_strip.cmd_text, "N");
  command_nearest("N");
  std::size_t k = 0;
  for (auto _ : state) {
    nav_state.lat = l->positions[k % l->positions.size()].first;
    nav_state.lon = l->positions[k % l->positions.size()].second;
    ++k;
    refresh_nearest_list();
  }
  std::fclose(db_files.wp);
  db_files.wp = nullptr;
  fs::current_path(before);
  count_airports(state, *l);
}

void build(benchmark::State& state, const Region& region, const std::shared_ptr<Loaded>& l) {
  for (auto _ : state) {
    std::FILE* wp = std::fopen((region.dir / "wp.db").c_str(), "rb");
    std::FILE* rwy = std::fopen((region.dir / "rwy.db").c_str(), "rb");
    AirportIndex index;
    index.build(wp, rwy);
    benchmark::DoNotOptimize(index.size());
    std::fclose(wp);
    if (rwy) std::fclose(rwy);
  }
  count_airports(state, *l);
}

double haversine_nm(double lat1, double lon1, double lat2, double lon2) {
  constexpr double r = 3.14159265358979323846 / 180;
  const double a = std::sin((lat2 - lat1) * r / 2), b = std::sin((lon2 - lon1) * r / 2);
  return 2 * std::asin(std::sqrt(a * a + std::cos(lat1 * r) * std::cos(lat2 * r) * b * b)) * 3437.7468;
}

void scan(benchmark::State& state, const std::shared_ptr<Loaded>& l) {
  std::vector<std::pair<double, double>> land;
  for (const Waypoint& w : l->records)
    if (airport_kind(w.type) == AIRPORT_KIND_LAND) land.emplace_back(from_db_units(w.lat), from_db_units(w.lon));
  std::vector<double> dist(land.size());
  std::size_t k = 0;
  for (auto _ : state) {
    const auto& p = l->positions[k++ % l->positions.size()];
    for (std::size_t i = 0; i < land.size(); ++i) dist[i] = haversine_nm(p.first, p.second, land[i].first, land[i].second);
    std::partial_sort(dist.begin(), dist.begin() + std::min<std::ptrdiff_t>(9, static_cast<std::ptrdiff_t>(dist.size())), dist.end());
    benchmark::DoNotOptimize(dist.data());
  }
  count_airports(state, *l);
}

std::vector<Region> regions() {
  std::vector<Region> out;
  if (const char* spec = std::getenv("CRV_BENCH_NEAREST_DBS")) {
    std::string s = spec;
    std::size_t at = 0;
    while (at < s.size()) {
      std::size_t end = s.find(',', at);
      if (end == std::string::npos) end = s.size();
      const std::string item = s.substr(at, end - at);
      const std::size_t eq = item.find('=');
      if (eq != std::string::npos) out.push_back({item.substr(0, eq), item.substr(eq + 1)});
      at = end + 1;
    }
  }
  for (int count : {1000, 4000, 16000, 65535})
    out.push_back({"made_up_" + std::to_string(count), made_up_region(count), true});
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Region> all = regions();
  for (const Region& region : all) {
    const std::shared_ptr<Loaded> l = load(region);
    benchmark::RegisterBenchmark(("query/" + region.name).c_str(), [l](benchmark::State& s) { query(s, l, 0); });
    benchmark::RegisterBenchmark(("runway/" + region.name).c_str(), [l](benchmark::State& s) { query(s, l, 5000); });
    benchmark::RegisterBenchmark(("list/" + region.name).c_str(), [region, l](benchmark::State& s) { list(s, region, l); });
    benchmark::RegisterBenchmark(("build/" + region.name).c_str(), [region, l](benchmark::State& s) { build(s, region, l); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("scan/" + region.name).c_str(), [l](benchmark::State& s) { scan(s, l); });
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Region& region : all)
    if (region.made_up) fs::remove_all(region.dir);
  return 0;
}
