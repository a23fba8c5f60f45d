// A small hand-made world for the flight plan and airway tests: waypoints in wp.db and
// airways in AWY.DB, written into a card directory that becomes the current directory,
// with wp.db held open as start-up holds it.
//
// Airways (file order, sorted by name). Legs are 60 nm; a course is the one flown from a
// point to the next, so the turn at a point is the difference of the courses around it.
//   A1    ALFA 090 BRAVO 100 CHRLY          first airway of the file, nothing to thin
//   LONG  L0001 ... L0150 due east          150 points in a straight line
//   T2    T2A 090 T2B 087.5 T2C             2.5 degree turn: T2B is thinned
//   T3    T3A 090 T3B 086.5 T3C             3.5 degree turn: T3B stays
//   TM    TMA 090 TMB 090 TMC               straight, but the MEA changes at TMB
//   TN    TNA 090 TNB 090 TNC               straight, TNB of class "N"
//   TW    TWA 359 TWB 001 TWC               courses 359 and 1: 358 apart, TWB stays
//   V1    VA 090 VB 100 VC 085 VD 095 VQ 080 VE
//         MEAs 3000 3500 4000 4500 5000; a gap after VD; VQ is not in wp.db
//   V2    WA 180 VC 190 WB                  crosses V1 at VC
//   Z9    ZA 090 ZB 120 ZC                  last airway of the file
// Extra waypoints: HOME, FAR (no airway).
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "db/records.h"
#include "support/program_run.h"
#include "support/test_host.h"

struct WorldFix {
  std::string ident;
  double lat;
  double lon;
};

// Keeps a copy of the screen each time the program asks for a key it does not have yet.
class RecordingHost : public TestHost {
 public:
  void pump(bool wants_key) override;
  std::vector<std::string> screens;  // each 16 rows of 40 characters, joined with "\n"
  // True when one of the recorded screens shows the text.
  bool showed(const std::string& text) const;
  // The first recorded screen that shows the text (empty when none does).
  std::string first_with(const std::string& text) const;
};

// The world's waypoints and airway points.
const std::vector<WorldFix>& world_fixes();
std::vector<AirwayPoint> world_airways();
// A fix of the world by ident (lat, lon in degrees).
WorldFix world_fix(const std::string& ident);

// The bytes of the files.
std::string wp_db_bytes(const std::vector<WorldFix>& fixes);
std::string awy_db_bytes(const std::vector<AirwayPoint>& points);
// A CRV.MAP of this version with the plan block `block` (padded to 200 characters).
std::string settings_bytes(const std::string& block = "");

// A plan block slot: ident and airway, each padded to 5.
std::string slot(const std::string& ident, const std::string& airway = "");

// Writes wp.db and awy.db (and a CRV.MAP) into a card directory and makes it current;
// opens db_files.wp. Restores the directory and closes the file at the end.
class WorldCard {
 public:
  WorldCard();
  ~WorldCard();
  WorldCard(const WorldCard&) = delete;
  WorldCard& operator=(const WorldCard&) = delete;
  const std::filesystem::path& path() const { return dir_.path(); }
  void write(const std::string& name, const std::string& bytes);

 private:
  TempDir dir_;
  std::filesystem::path previous_;
};

// The plan's idents, blanks trimmed, in order.
std::vector<std::string> plan_idents();
// Empties the plan and adds the idents one after another (each must be found once).
void make_plan(const std::vector<std::string>& idents);
