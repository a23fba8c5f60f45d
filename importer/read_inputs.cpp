#include "read_inputs.h"

#include <functional>
#include <future>
#include <vector>

#include "airspace.h"

namespace crvdb {
namespace {

// How far beyond the region the navaids and places are read: the localizers, outer
// markers and DMEs of the region's airports and VORs, and the cities that name them, lie
// within a few miles of them.
constexpr double NEAR_REGION_NM = 60.0;

struct Reading {
  Diagnostics reports = Diagnostics::held();
  std::function<bool(Diagnostics&)> read;
  std::future<bool> done;
};

}  // namespace

bool read_inputs(const BuildOptions& options, SourceData& sources, Diagnostics& diagnostics) {
  const std::optional<Region>& region = options.region;
  std::optional<Region> near_region;
  if (region) near_region = region->grown_by_nm(NEAR_REGION_NM);
  const AirspaceFilter airspace_in_region = [&region](const OpenAirSpace& s) { return overlaps_region(s, region); };

  // Declared before the readings: while an exception unwinds, the readers' threads are
  // waited for before anything they write to goes.
  std::vector<std::vector<OpenAirSpace>> airspaces(options.airspace_files.size());
  // In input order; each reader fills its own part of the sources.
  std::vector<Reading> readings;
  auto add = [&readings](std::function<bool(Diagnostics&)> read) {
    readings.emplace_back();
    readings.back().read = std::move(read);
  };
  if (!options.apt_file.empty())
    add([&](Diagnostics& d) { return read_apt(options.apt_file, sources.apt, d, region); });
  if (!options.nav_file.empty())
    add([&](Diagnostics& d) { return read_nav(options.nav_file, sources.nav, d, near_region); });
  if (!options.fix_file.empty())
    add([&](Diagnostics& d) { return read_fix(options.fix_file, sources.fix, d, region); });
  if (!options.awy_file.empty())
    add([&](Diagnostics& d) { return read_awy(options.awy_file, sources.awy, d, region); });
  if (!options.ourairports.airports.empty())
    add([&](Diagnostics& d) { return read_ourairports_airports(options.ourairports, sources.ourairports, d, region); });
  if (!options.ourairports.navaids.empty())
    add([&](Diagnostics& d) {
      return read_ourairports_navaids(options.ourairports.navaids, sources.ourairports, d, near_region);
    });
  if (!options.places_file.empty())
    add([&](Diagnostics& d) { return read_places(options.places_file, sources.places, d, near_region); });
  for (std::size_t i = 0; i < options.airspace_files.size(); ++i)
    add([&, i](Diagnostics& d) { return read_openair(options.airspace_files[i], airspaces[i], d, airspace_in_region); });

  for (Reading& r : readings) r.done = std::async(std::launch::async, r.read, std::ref(r.reports));
  bool read = true;
  for (Reading& r : readings) {
    read = r.done.get() && read;
    r.reports.hand_on(diagnostics);
  }
  for (auto& file : airspaces)
    for (auto& space : file) sources.airspaces.push_back(std::move(space));
  return read;
}

}  // namespace crvdb
