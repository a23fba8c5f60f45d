// OurAirports' airports.csv and runways.csv at world size (80,000 airports, 45,000
// runways), read by crvdb's reader, against the floor: a plain CSV pass over the same
// files (blocks read with fread, every byte looked at once for quotes, commas and line
// ends, nothing kept). The files are synthetic, made by this program in the columns of
// OurAirports' data dictionary (quoted names with commas, doubled quotes and UTF-8
// letters, empty fields) into $TMPDIR/crv-bench-ourairports, and kept there for a run of
// crvdb itself (bench/README.md).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "ourairports_reader.h"

namespace {

namespace fs = std::filesystem;

constexpr int AIRPORTS = 80000;
constexpr int RUNWAYS = 45000;

// A quarter closed: the 60,000 others fit wp.db, so the world can be read whole.
const char* const TYPES[] = {"small_airport", "small_airport", "closed_airport", "heliport",
                             "medium_airport", "closed_airport", "seaplane_base", "large_airport"};
const char* const NAMES[] = {"Field", "Airport", "Airstrip", "Heliport", "International Airport",
                             "Regional Airport, East", "\"Old\" Strip", "Aérodrome de Saint-Rémy"};

// "T" and four letters or digits: a five-character ident for each airport.
std::string ident_of(int i) {
  const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string ident = "T0000";
  for (int k = 4; k >= 1; --k, i /= 36) ident[static_cast<std::size_t>(k)] = digits[i % 36];
  return ident;
}

fs::path bench_files() {
  const char* tmp = std::getenv("TMPDIR");
  const fs::path dir = fs::path(tmp ? tmp : "/tmp") / "crv-bench-ourairports";
  if (fs::exists(dir / "runways.csv")) return dir;
  fs::create_directories(dir);
  std::mt19937 random(24);
  std::uniform_real_distribution<double> lat(-60.0, 75.0), lon(-180.0, 180.0), unit(0.0, 1.0);
  std::FILE* a = std::fopen((dir / "airports.csv").c_str(), "wb");
  std::fputs("\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\",\"continent\","
             "\"iso_country\",\"iso_region\",\"municipality\",\"scheduled_service\",\"icao_code\",\"iata_code\","
             "\"gps_code\",\"local_code\",\"home_link\",\"wikipedia_link\",\"keywords\"\n",
             a);
  for (int i = 0; i < AIRPORTS; ++i) {
    std::string name = std::string("Test ") + std::to_string(i) + " " + NAMES[i % 8];
    std::string quoted;
    for (const char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    const std::string ident = ident_of(i);
    std::fprintf(a, "%d,\"%s\",\"%s\",\"%s\",%.6f,%.6f,%d,\"NA\",\"US\",\"US-MA\",\"Town %d\",\"no\",%s,,\"%s\","
                 "\"%s\",,,\"%s\"\n",
                 i, ident.c_str(), TYPES[i % 8], quoted.c_str(), lat(random), lon(random), i % 5000, i % 977,
                 i % 3 == 0 ? "\"KTST\"" : "", ident.c_str(), ident.c_str(), i % 4 == 0 ? "grass, farm" : "");
  }
  std::fclose(a);
  std::FILE* r = std::fopen((dir / "runways.csv").c_str(), "wb");
  std::fputs("\"id\",\"airport_ref\",\"airport_ident\",\"length_ft\",\"width_ft\",\"surface\",\"lighted\",\"closed\","
             "\"le_ident\",\"le_latitude_deg\",\"le_longitude_deg\",\"le_elevation_ft\",\"le_heading_degT\","
             "\"le_displaced_threshold_ft\",\"he_ident\",\"he_latitude_deg\",\"he_longitude_deg\",\"he_elevation_ft\","
             "\"he_heading_degT\",\"he_displaced_threshold_ft\"\n",
             r);
  for (int i = 0; i < RUNWAYS; ++i) {
    const int airport = static_cast<int>(unit(random) * AIRPORTS);
    const int number = 1 + i % 18;
    if (i % 2 == 0)
      std::fprintf(r, "%d,%d,\"%s\",%d,100,\"ASP\",1,%d,\"%02d\",%.4f,%.4f,100,%d.0,,\"%02d\",%.4f,%.4f,100,%d.0,300\n",
                   i, airport, ident_of(airport).c_str(), 2000 + i % 8000, i % 50 == 0 ? 1 : 0, number, lat(random), lon(random),
                   number * 10, number + 18, lat(random), lon(random), number * 10 + 180);
    else
      std::fprintf(r, "%d,%d,\"%s\",%d,60,\"TURF\",0,0,\"%02d\",,,,,,\"%02d\",,,,,\n", i, airport,
                   ident_of(airport).c_str(),
                   1500 + i % 3000, number, number + 18);
  }
  std::fclose(r);
  return dir;
}

crvdb::OurAirportsFiles files() {
  const fs::path dir = bench_files();
  crvdb::OurAirportsFiles f;
  f.airports = (dir / "airports.csv").string();
  f.runways = (dir / "runways.csv").string();
  return f;
}

void BM_ReadAirportsAndRunways(benchmark::State& state, std::optional<crvdb::Region> region) {
  const crvdb::OurAirportsFiles f = files();
  for (auto _ : state) {
    crvdb::OurAirportsData data;
    crvdb::Diagnostics diagnostics(nullptr);
    if (!crvdb::read_ourairports_airports(f, data, diagnostics, region)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(data.airports.data());
    state.counters["airports"] = static_cast<double>(data.airports.size());
  }
}
BENCHMARK_CAPTURE(BM_ReadAirportsAndRunways, world, std::nullopt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAirportsAndRunways, new_england, crvdb::Region{40.5, -74.0, 45.5, -67.0})
    ->Unit(benchmark::kMillisecond);

// The floor: records and fields counted, quotes followed, nothing converted or kept.
void BM_PlainCsvPass(benchmark::State& state) {
  const crvdb::OurAirportsFiles f = files();
  std::vector<char> block(256 * 1024);
  for (auto _ : state) {
    long records = 0, fields = 0;
    for (const std::string* path : {&f.airports, &f.runways}) {
      std::FILE* in = std::fopen(path->c_str(), "rb");
      bool quoted = false;
      std::size_t n = 0;
      while ((n = std::fread(block.data(), 1, block.size(), in)) > 0)
        for (std::size_t i = 0; i < n; ++i) {
          const char c = block[i];
          if (c == '"') quoted = !quoted;
          else if (!quoted && c == ',') ++fields;
          else if (!quoted && c == '\n') ++records;
        }
      std::fclose(in);
    }
    benchmark::DoNotOptimize(records);
    benchmark::DoNotOptimize(fields);
  }
}
BENCHMARK(BM_PlainCsvPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
