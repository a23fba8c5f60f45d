#include "cli.h"

#include <cstring>
#include <string>
#include <string_view>

#include "build_command.h"
#include "check.h"
#include "diagnostics.h"

namespace crvdb {
namespace {

constexpr const char* USAGE =
    "usage: crvdb build --out DIR [--from DIR] [--region S,W,N,E] [--airspace FILE]...\n"
    "                   [--places FILE] [--cycle TEXT] [--fixes all|airway|none]\n"
    "                   [--apt FILE] [--nav FILE] [--fix FILE] [--awy FILE]\n"
    "       crvdb check DIR\n"
    "       crvdb --help\n";

constexpr const char* HELP =
    "\n"
    "build   Builds every database file (wp.db, NAME.DB, CITY.DB, AWY.DB, rwy.db, ils.db,\n"
    "        frq.db, map.db, geo.db, sua.db, ele.db, cyc.db, chk100.db, chk95.db, chkpc.db)\n"
    "        into DIR. Without input files it writes a complete, empty database.\n"
    "  --out DIR        the folder to write (created if missing; its parent must exist)\n"
    "  --from DIR       X-Plane format data: Airports/apt.dat[.gz], Navaids/nav.dat[.gz],\n"
    "                   Navaids/fix.dat[.gz], Navaids/awy.dat[.gz], Navaids/poi.dat[.gz],\n"
    "                   or the same names directly in DIR\n"
    "  --apt/--nav/--fix/--awy FILE   one input file, over what --from finds\n"
    "  --places FILE    places for the city names (poi.dat format), over --from's\n"
    "  --airspace FILE  an OpenAir airspace file; may be given several times\n"
    "  --region S,W,N,E the box to keep, decimal degrees, north and east positive,\n"
    "                   for example --region 40.5,-74,45.5,-67\n"
    "  --fixes all|airway|none  which fixes to keep: all (default), only those on\n"
    "                   airways, or none\n"
    "  --cycle TEXT     the validity text of cyc.db: an AIRAC cycle (1310 or 2013.10)\n"
    "                   becomes its dates, anything else is used as written; the data's\n"
    "                   own cycle when not given\n"
    "check   Recomputes the checksum of every database file in DIR and compares it with\n"
    "        chk100.db, chk95.db and chkpc.db, one line per file.\n"
    "\n"
    "Exit status: 0 done, 1 failed (a failed build changes nothing in DIR), 2 usage error.\n";

int usage_error(std::FILE* err, const std::string& what) {
  std::fprintf(err, "crvdb: %s\n%s", what.c_str(), USAGE);
  return EXIT_USAGE;
}

int build_command(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  BuildOptions o;
  for (int i = 2; i < argc; ++i) {
    const std::string_view opt = argv[i];
    if (i + 1 >= argc) return usage_error(err, std::string(opt) + " needs a value or is not an option");
    const std::string value = argv[++i];
    if (opt == "--out") o.out_dir = value;
    else if (opt == "--from") o.from_dir = value;
    else if (opt == "--apt") o.apt_file = value;
    else if (opt == "--nav") o.nav_file = value;
    else if (opt == "--fix") o.fix_file = value;
    else if (opt == "--awy") o.awy_file = value;
    else if (opt == "--places") o.places_file = value;
    else if (opt == "--airspace") o.airspace_files.push_back(value);
    else if (opt == "--cycle") o.cycle = value;
    else if (opt == "--region") {
      o.region = parse_region(value);
      if (!o.region) return usage_error(err, "--region needs S,W,N,E in degrees with S below N, e.g. 40.5,-74,45.5,-67");
    } else if (opt == "--fixes") {
      if (value == "all") o.fixes = FixPolicy::ALL;
      else if (value == "airway") o.fixes = FixPolicy::AIRWAY;
      else if (value == "none") o.fixes = FixPolicy::NONE;
      else return usage_error(err, "--fixes takes all, airway or none");
    } else {
      return usage_error(err, "unknown option " + std::string(opt));
    }
  }
  if (o.out_dir.empty()) return usage_error(err, "build needs --out DIR");
  Diagnostics diagnostics(err);
  return run_build(o, diagnostics, out);
}

}  // namespace

int crvdb_main(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fprintf(out, "%s%s", USAGE, HELP);
      return EXIT_OK;
    }
  if (argc < 2) return usage_error(err, "no command given");
  const std::string_view command = argv[1];
  if (command == "build") return build_command(argc, argv, out, err);
  if (command == "check") {
    if (argc != 3) return usage_error(err, "check needs exactly one folder");
    return check_database(argv[2], out) == 0 ? EXIT_OK : EXIT_FAILED;
  }
  return usage_error(err, "unknown command " + std::string(command));
}

}  // namespace crvdb
