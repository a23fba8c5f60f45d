// Map mode in the running programs, headless, on the test world: the database is built
// once from tests/fixtures with crvdb, the demonstration aircraft set up from the main
// menu, and the frames read back as bitmaps.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "support/png_picture.h"
#include "support/program_run.h"

// One frame as written by --frames-pbm: 1 = lit.
struct Frame {
  int width = 0, height = 0;
  std::vector<std::vector<bool>> pixels;
  bool lit(int row, int col) const { return pixels.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col)); }
  int lit_in(int top, int left, int bottom, int right) const;
};
Frame read_frame(const std::filesystem::path& pbm);

// The frame of a graphics snap (its PNG's PBM twin).
Frame frame_of(const Snap& snap);
// The frame of a graphics snap as its PNG; empty when the snap has none.
PngPicture picture_of(const Snap& snap);

// One text drawn into a graphics frame (a --trace-text line).
struct TracedText {
  int row, col, mode;
  std::string text;
};
// The texts drawn before snap `snap` (0-based) and after the one before it.
std::vector<TracedText> traced_before(const std::string& transcript, std::size_t snap);
// The last text drawn at (row, col) among `traced`; "(none)" when nothing was.
std::string last_text_at(const std::vector<TracedText>& traced, int row, int col);
// The popup window's lines as last drawn among `traced` (rows 8, 16, ... left of the map's
// right edge), top first.
std::vector<std::string> popup_lines(const std::vector<TracedText>& traced);

class MapProgram {
 public:
  // On a copy of `database` (the test world's unless another is given).
  explicit MapProgram(const std::filesystem::path& database = fixture_database());
  // CRV.MAP of a first run with the NMEA GPS-1 interface, changed at the given offsets.
  void settings_at(long offset, const std::string& bytes);
  // The airspace alerts' time in CORVANE.CFG ("" for no file). Alerts are off ("0")
  // unless a test turns them on: the test world's KTWR lies in a class D circle, whose
  // alert would take the popup window from the command menu.
  void alert_minutes(const std::string& minutes) { alert_minutes_ = minutes; }
  // Answers the flight-plan question at start-up with "y" (the plan stored in CRV.MAP
  // is loaded) instead of "n".
  void load_stored_plan() { plan_answer_ = "y"; }
  // Keys from the title screen: the plan question answered "n" (and the 95LX's port
  // notices), then `script`.
  ProgramRun run(const std::string& script, const std::string& program = "crvpc",
                 const std::vector<std::string>& extra = {});
  // The keys that set the demonstration aircraft up at `ident` and enter map mode.
  static std::string demo_keys(const std::string& ident, const std::string& course, const std::string& speed);
  TempDir card;
  TempDir frames;

 private:
  std::string settings_;
  std::string plan_answer_ = "n";
  std::string alert_minutes_ = "0";
};

// The frame's rows and columns from (top, left) to (bottom, right) as a PBM image.
std::string frame_region_pbm(const Frame& frame, int top, int left, int bottom, int right);
