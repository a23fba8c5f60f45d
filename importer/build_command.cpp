#include "build_command.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <new>
#include <vector>

#include "airac.h"
#include "assemble.h"
#include "database_files.h"
#include "input_files.h"
#include "read_inputs.h"
#include "writer.h"

namespace crvdb {
namespace {

// "a, b": the --from folders, for the reports.
std::string folder_list(const std::vector<std::string>& folders) {
  std::string list;
  for (const auto& f : folders) list += (list.empty() ? "" : ", ") + f;
  return list;
}

CivilDate today_utc() { return utc_date(std::time(nullptr)); }

}  // namespace

namespace {

// Where --from looks for each input, first found first; the updates an X-Plane user
// installs (Custom Data) before the data X-Plane came with.
struct InputCandidates {
  const char* what;  // "nav.dat"
  const char* gives;  // what the database lacks without it
  std::string BuildOptions::*file;
  std::vector<const char*> names;
};

const std::vector<InputCandidates>& input_candidates() {
  static const std::vector<InputCandidates> table = {
      {"apt.dat", "airports", &BuildOptions::apt_file,
       {"Airports/apt.dat.gz", "Airports/apt.dat", "apt.dat.gz", "apt.dat", "Earth nav data/apt.dat",
        "Earth nav data/apt.dat.gz", "Custom Scenery/Global Airports/Earth nav data/apt.dat",
        "Global Scenery/Global Airports/Earth nav data/apt.dat"}},
      {"nav.dat", "navaids", &BuildOptions::nav_file,
       {"Navaids/nav.dat.gz", "Navaids/nav.dat", "nav.dat.gz", "nav.dat", "earth_nav.dat", "earth_nav.dat.gz",
        "Custom Data/earth_nav.dat", "Resources/default data/earth_nav.dat"}},
      {"fix.dat", "fixes", &BuildOptions::fix_file,
       {"Navaids/fix.dat.gz", "Navaids/fix.dat", "fix.dat.gz", "fix.dat", "earth_fix.dat", "earth_fix.dat.gz",
        "Custom Data/earth_fix.dat", "Resources/default data/earth_fix.dat"}},
      {"awy.dat", "airways", &BuildOptions::awy_file,
       {"Navaids/awy.dat.gz", "Navaids/awy.dat", "awy.dat.gz", "awy.dat", "earth_awy.dat", "earth_awy.dat.gz",
        "Custom Data/earth_awy.dat", "Resources/default data/earth_awy.dat"}},
      // The places only name cities, which apt.dat 1100 and later also give (1302 rows): a
      // missing places file is told once the build knows whether CITY.DB has any.
      {"poi.dat", "city names", &BuildOptions::places_file,
       {"Navaids/poi.dat.gz", "Navaids/poi.dat", "poi.dat.gz", "poi.dat"}},
  };
  return table;
}

}  // namespace

namespace {

// `gives`: what the database lacks without the input, given the other inputs found.
void tell_missing(const std::string& folders, const InputCandidates& input, const std::string& gives,
                  Diagnostics& diagnostics) {
  std::string looked;
  for (const char* name : input.names) looked += std::string(looked.empty() ? "" : ", ") + name;
  diagnostics.warning(folders + ": no " + input.what + " found (looked for " + looked + "): the database has no " + gives);
}

// A places file --from did not find, told when CITY.DB has no records without it.
void tell_missing_places(const BuildOptions& o, const Database& db, Diagnostics& diagnostics) {
  if (o.from_dirs.empty() || !o.places_file.empty() || !db.cities.empty()) return;
  for (const InputCandidates& input : input_candidates())
    if (input.file == &BuildOptions::places_file) tell_missing(folder_list(o.from_dirs), input, input.gives, diagnostics);
}

}  // namespace

void resolve_inputs(BuildOptions& o, Diagnostics& diagnostics) {
  find_ourairports_files(o.from_dirs, o.ourairports, diagnostics);
  for (const InputCandidates& input : input_candidates()) {
    std::string& file = o.*input.file;
    if (!file.empty() || o.from_dirs.empty()) continue;
    for (const auto& dir : o.from_dirs)
      if (file.empty()) file = first_existing(dir, input.names);
    if (input.file == &BuildOptions::apt_file && !o.ourairports.airports.empty()) continue;  // airports.csv's stand in
    if (!file.empty() || input.file == &BuildOptions::places_file) continue;
    const bool navaids_elsewhere = input.file == &BuildOptions::nav_file && !o.ourairports.navaids.empty();
    tell_missing(folder_list(o.from_dirs), input, navaids_elsewhere ? "approaches (ils.db)" : input.gives, diagnostics);
  }
  if (o.nav_file.empty() && o.ourairports.navaids.empty())
    diagnostics.warning("this build has no navaid file (--nav, or nav.dat or earth_nav.dat in --from): the database "
                        "will have no VORs, NDBs or approaches");
  if (o.fix_file.empty())
    diagnostics.warning("this build has no fix file (--fix, or fix.dat or earth_fix.dat in --from): the database "
                        "will have no intersections");
}

namespace {

// The build itself; run_build turns what it throws into a failure.
int build(BuildOptions options, Diagnostics& diagnostics, std::FILE* out) {
  const auto started = std::chrono::steady_clock::now();
  resolve_inputs(options, diagnostics);
  if (!options.from_dirs.empty() && options.apt_file.empty() && options.nav_file.empty() &&
      options.fix_file.empty() && options.awy_file.empty() && options.ourairports.airports.empty() &&
      options.ourairports.navaids.empty()) {
    diagnostics.error(folder_list(options.from_dirs) + ": holds no apt.dat, nav.dat, fix.dat, awy.dat, airports.csv or navaids.csv");
    return 1;
  }

  SourceData sources;
  if (!read_inputs(options, sources, diagnostics)) {
    diagnostics.error("the build stopped: an input file could not be read; nothing was written");
    return 1;
  }

  // The validity text from --cycle, else from the data's own cycle; the magnetic model's
  // date from the first AIRAC cycle among them, else today.
  std::vector<std::string> cycles;
  if (options.cycle) cycles.push_back(*options.cycle);
  for (const auto* c : {&sources.apt.cycle, &sources.nav.cycle, &sources.fix.cycle, &sources.awy.cycle})
    if (!c->empty()) cycles.push_back(*c);
  // OurAirports' files carry no cycle: the one containing their date, after the headers'.
  if (const std::string c = sources.ourairports.cycle(); !c.empty()) cycles.push_back(c);
  AssembleOptions assemble;
  assemble.region = options.region;
  assemble.fixes = options.fixes;
  assemble.map_content = options.map_content;
  assemble.validity_text = cycles.empty() ? validity_of_cycle("VALIDITY NOT KNOWN").text
                                          : validity_of_cycle(cycles.front()).text;
  assemble.data_date = today_utc();
  for (const auto& c : cycles)
    if (const auto v = validity_of_cycle(c); v.effective) {
      assemble.data_date = *v.effective;
      break;
    }

  Database db;
  if (!assemble_database(sources, assemble, db, diagnostics)) {
    diagnostics.error("the build stopped; nothing was written");
    return 1;
  }
  tell_missing_places(options, db, diagnostics);
  const auto files = database_files(db);
  if (!write_database(options.out_dir, files, diagnostics)) return 1;

  diagnostics.summary();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::fprintf(out, "crvdb: database written to %s in %.2f s, valid \"%s\"\n", options.out_dir.c_str(),
               seconds, db.validity_text.c_str());
  for (std::size_t i = 0; i < std::size(INTEGRITY_LIST); ++i) {
    const std::size_t size = INTEGRITY_LIST[i].record_size;
    if (size == 0) continue;
    std::fprintf(out, "  %-8s %6zu records\n", files[i].name.c_str(), files[i].bytes.size() / size);
  }
  return 0;
}

}  // namespace

int run_build(BuildOptions options, Diagnostics& diagnostics, std::FILE* out) {
  // Whatever runs out (memory, threads, file handles) ends the build with status 1; the
  // database is written to a temporary folder first, so --out stays as it was.
  try {
    return build(std::move(options), diagnostics, out);
  } catch (const std::bad_alloc&) {
    diagnostics.error("out of memory: the build stopped; nothing was written (narrow --region)");
  } catch (const std::exception& e) {
    diagnostics.error(std::string("the build stopped (") + e.what() + "); nothing was written");
  }
  return 1;
}

}  // namespace crvdb
