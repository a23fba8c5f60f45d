#include "cli.h"

#include <string>
#include <vector>

#include "build_command.h"
#include "check.h"
#include "diagnostics.h"
#include "platform/command_line.h"

#ifndef CRV_VERSION
#define CRV_VERSION "unknown"
#endif

namespace crvdb {
namespace {

constexpr const char* USAGE =
    "Usage: crvdb build --out DIR [OPTION]...\n"
    "       crvdb check DIR\n"
    "\n"
    "build   Builds every database file (wp.db, NAME.DB, CITY.DB, AWY.DB, rwy.db, ils.db,\n"
    "        frq.db, map.db, geo.db, sua.db, ele.db, cyc.db, chk100.db, chk95.db, chkpc.db)\n"
    "        into DIR. Without input files it writes a complete, empty database.\n";

constexpr const char* CHECK_HELP =
    "check   Recomputes the checksum of every database file in DIR and compares it with\n"
    "        chk100.db, chk95.db and chkpc.db, one line per file.\n";

constexpr const char* EXIT_HELP =
    "\nExit status: 0 done, 1 failed (a failed build changes nothing in DIR), 2 a wrong\n"
    "command line.\n";

pal::CommandOption file_option(const char* name, const char* help, std::string& into) {
  return {name, "FILE", help, [&into](const std::string& value, std::string&) {
            into = value;
            return true;
          }};
}

// The options of crvdb build, one row each.
std::vector<pal::CommandOption> build_option_table(BuildOptions& o) {
  return {
      {"out", "DIR", "the folder to write (created if missing; its parent must exist)",
       [&o](const std::string& v, std::string&) { return o.out_dir = v, true; }},
      {"from", "DIR",
       "X-Plane format data: Airports/apt.dat[.gz], Navaids/nav.dat[.gz],\n"
       "Navaids/fix.dat[.gz], Navaids/awy.dat[.gz], Navaids/poi.dat[.gz],\n"
       "or the same names directly in DIR; or X-Plane 11/12's earth_nav.dat,\n"
       "earth_fix.dat, earth_awy.dat and Earth nav data/apt.dat, in DIR or\n"
       "in an X-Plane installation; or OurAirports' airports.csv,\n"
       "runways.csv, airport-frequencies.csv and navaids.csv[.gz]; may be\n"
       "given several times, the first folder holding an input wins",
       [&o](const std::string& v, std::string&) { return o.from_dirs.push_back(v), true; }},
      file_option("apt", "an airport file, over what --from finds", o.apt_file),
      file_option("nav", "a navaid file, over what --from finds", o.nav_file),
      file_option("fix", "a fix file, over what --from finds", o.fix_file),
      file_option("awy", "an airway file, over what --from finds", o.awy_file),
      file_option("places", "places for the city names (poi.dat format), over --from's", o.places_file),
      {"airspace", "FILE", "an OpenAir airspace file; may be given several times",
       [&o](const std::string& v, std::string&) { return o.airspace_files.push_back(v), true; }},
      {"region", "S,W,N,E",
       "the box to keep, decimal degrees, north and east positive,\n"
       "for example --region 40.5,-74,45.5,-67",
       [&o](const std::string& v, std::string& e) {
         o.region = parse_region(v);
         if (!o.region) e = "--region needs S,W,N,E in degrees with S below N, e.g. 40.5,-74,45.5,-67";
         return o.region.has_value();
       }},
      {"fixes", "all|airway|none",
       "which fixes to keep: all (default), only those on airways,\n"
       "or none",
       [&o](const std::string& v, std::string& e) {
         if (v == "all") o.fixes = FixPolicy::ALL;
         else if (v == "airway") o.fixes = FixPolicy::AIRWAY;
         else if (v == "none") o.fixes = FixPolicy::NONE;
         else return e = "--fixes takes all, airway or none", false;
         return true;
       }},
      {"map-fixes", "all|en-route|none",
       "which fixes the map shows (map.db): all, those on an airway or\n"
       "marked enroute by their file (en-route, the default), or none;\n"
       "the others stay in wp.db: found by ident, planned, flown, and\n"
       "drawn when they are targets",
       [&o](const std::string& v, std::string& e) {
         if (v == "all") o.map_content.fixes = MapFixes::ALL;
         else if (v == "en-route") o.map_content.fixes = MapFixes::EN_ROUTE;
         else if (v == "none") o.map_content.fixes = MapFixes::NONE;
         else return e = "--map-fixes takes all, en-route or none", false;
         return true;
       }},
      {"map-heliports", nullptr, "put heliports and seaplane bases on the map too (map.db)",
       [&o](const std::string&, std::string&) { return o.map_content.heliports = true, true; }},
      {"cycle", "TEXT",
       "the validity text of cyc.db: an AIRAC cycle (1310 or 2013.10)\n"
       "becomes its dates, anything else is used as written; the\n"
       "data's own cycle when not given",
       [&o](const std::string& v, std::string&) { return o.cycle = v, true; }},
  };
}

std::string help_text() {
  BuildOptions unused;
  return std::string(USAGE) + pal::options_help(build_option_table(unused)) + CHECK_HELP + "\n" +
         pal::standard_options_help() + EXIT_HELP;
}

int usage_error(std::FILE* err, const std::string& what) {
  std::fputs(pal::command_line_error("crvdb", what).c_str(), err);
  return EXIT_USAGE;
}

// --help and --version answer on every command.
bool answered(const pal::ParsedCommandLine& parsed, std::FILE* out) {
  if (parsed.help) std::fputs(help_text().c_str(), out);
  else if (parsed.version) std::fputs(pal::version_line("crvdb", CRV_VERSION).c_str(), out);
  return parsed.help || parsed.version;
}

int build_command(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  BuildOptions o;
  pal::ParsedCommandLine parsed;
  std::string error;
  if (!pal::parse_command_line("crvdb build", args, build_option_table(o), parsed, error)) return usage_error(err, error);
  if (answered(parsed, out)) return EXIT_OK;
  if (!parsed.operands.empty()) return usage_error(err, "build takes no argument '" + parsed.operands[0] + "'");
  if (o.out_dir.empty()) return usage_error(err, "build needs --out DIR");
  Diagnostics diagnostics(err);
  return run_build(o, diagnostics, out);
}

int check_command(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  pal::ParsedCommandLine parsed;
  std::string error;
  if (!pal::parse_command_line("crvdb check", args, {}, parsed, error)) return usage_error(err, error);
  if (answered(parsed, out)) return EXIT_OK;
  if (parsed.operands.size() != 1) return usage_error(err, "check needs exactly one folder");
  return check_database(parsed.operands[0], out) == 0 ? EXIT_OK : EXIT_FAILED;
}

}  // namespace

int crvdb_main(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  pal::ParsedCommandLine parsed;
  std::string error;
  if (!pal::parse_command_line("crvdb", args, {}, parsed, error, pal::Operands::STOP_AT_FIRST))
    return usage_error(err, error);
  if (answered(parsed, out)) return EXIT_OK;
  if (parsed.operands.empty()) return usage_error(err, "no command given (build or check)");
  const std::string command = parsed.operands[0];
  const std::vector<std::string> rest(parsed.operands.begin() + 1, parsed.operands.end());
  if (command == "build") return build_command(rest, out, err);
  if (command == "check") return check_command(rest, out, err);
  return usage_error(err, "unknown command '" + command + "' (build or check)");
}

}  // namespace crvdb
