// Airspace in the OpenAir text format (WinPilot's original commands and the common
// extensions), as the outlines and labels the airspace builder turns into sua.db/ele.db.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"
#include "lat_lon.h"

namespace crvdb {

struct OutlinePiece {
  enum Kind { POINT, ARC, CIRCLE };
  Kind kind = POINT;
  LatLon point;   // POINT: the vertex
  LatLon centre;  // ARC, CIRCLE
  double radius_nm = 0.0;
  double start_deg = 0.0;  // ARC: true bearings from the centre, run from start to end
  double end_deg = 0.0;
  bool clockwise = true;
};

struct OpenAirSpace {
  std::string cls;   // AC, upper case ("R", "CTR", "B")
  std::string type;  // AY of the extended formats, upper case; empty when absent
  std::string name;  // AN, upper case ASCII
  std::string floor, ceiling;  // AL, AH as written, upper case
  std::vector<OutlinePiece> pieces;  // in drawing order
  std::vector<LatLon> label_points;  // AT
  std::string path;
  long line = 0;  // of the AC command
};

// Which airspaces a build keeps, judged as each one is read whole.
using AirspaceFilter = std::function<bool(const OpenAirSpace&)>;

// Appends the airspaces of one file that `keep` takes (all without it). False when it
// cannot be opened or read, keeps more than MAX_KEPT_ROWS outline pieces, or is not
// OpenAir: its first record (the first line that is neither blank nor a comment) is no
// OpenAir command, or it holds no airspace (no AC record) at all. The error names the
// file and that line.
bool read_openair(const std::string& path, std::vector<OpenAirSpace>& spaces,
                  Diagnostics& diagnostics, const AirspaceFilter& keep = {});

// A coordinate pair as OpenAir writes it ("39:29.9 N 119:46.1W", "49:28:00.0N 5:28:59.11 E",
// "60:37:08.N 005:10:00E"), from the start of `text`; `text` is advanced past it. Anything
// after a complete pair is left for the caller.
bool parse_openair_coordinate(std::string_view& text, LatLon& pos);

}  // namespace crvdb
