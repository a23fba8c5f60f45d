// Airspace in the running programs, headless: more airspace in view than the cache holds
// at once is still drawn whole in every frame, by the map data pass and by the scan.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "db/map_cells.h"
#include "map/map_files.h"
#include "map/map_frame_layout.h"
#include "map/map_program.h"
#include "platform/profile.h"

namespace {

struct Machine {
  const MachineProfile* profile;
  int aircraft_row, aircraft_col;
  int window_rows, window_cols;  // the map window from row and column 1
  int char_cols;                 // the font's width
};
const Machine MACHINES[] = {
    {&machine_profile_100, 160, 199, 198, 399, 8},
    {&machine_profile_95, 110, 77, 126, 154, 6},
    {&machine_profile_pc, 160, 199, 198, 399, 8},
};

// KTWR of the test world, where the demonstration aircraft starts, as wp.db holds it.
Waypoint ktwr(const MapProgram& p) {
  const std::string bytes = read_file(p.card / "wp.db");
  Waypoint w;
  for (std::size_t at = 0; at + Waypoint::SIZE <= bytes.size(); at += Waypoint::SIZE) {
    decode_record(reinterpret_cast<const std::uint8_t*>(&bytes[at]), w);
    if (std::memcmp(w.ident, "KTWR ", 5) == 0) return w;
  }
  ADD_FAILURE() << "no KTWR in wp.db";
  return w;
}

// `count` airspaces round the aircraft's starting point, each a label (its own text, the
// airspace's number) at a point of its own on a grid over the map window and `each` - 1
// elements the map does not draw; map.db refers to all of them from the aircraft's cell.
// The labels' texts are returned.
std::vector<std::string> write_airspace_world(MapProgram& p, const Machine& m, int count, int each, double scale_nm) {
  const Waypoint start = ktwr(p);
  std::vector<SuaHeader> headers;
  std::vector<SuaElement> elements;
  std::vector<MapRecord> references;
  std::vector<std::string> labels;
  const double px_per_nm = m.window_rows / scale_nm;  // at aspect ratio 1
  const int step_cols = 4 * m.char_cols, step_rows = 9;
  const int per_row = (m.window_cols - 2 * m.char_cols) / step_cols;
  const int rows_fit = (m.window_rows - 16) / step_rows;
  for (int k = 0; k < count; ++k) {
    char ident[16];
    std::snprintf(ident, sizeof ident, "A%04d", k + 1);
    SuaHeader h = sua_header(ident, static_cast<std::uint16_t>(elements.size() + 1), static_cast<std::uint16_t>(each));
    h.origin_lat = static_cast<float>(start.lat / 36000.0);
    h.origin_lon = static_cast<float>(start.lon / 36000.0);
    headers.push_back(h);
    references.push_back(map_record(MAP_SUA_REFERENCE, ident));
    // The label's point, from the top left of the window; the track is 0, so screen
    // bearings are true ones.
    // Labels that do not fit the grid go on a second one, offset by half a step.
    const int grid_row = k / per_row, layer = grid_row / rows_fit;
    const int row = 12 + grid_row % rows_fit * step_rows + layer * step_rows / 2;
    const int col = 2 * m.char_cols + k % per_row * step_cols + layer * step_cols / 2;
    const double down_nm = (row - m.aircraft_row) / px_per_nm, right_nm = (col - m.aircraft_col) / px_per_nm;
    char text[16];
    std::snprintf(text, sizeof text, "H%d", k + 1);
    labels.emplace_back(text);
    SuaElement label = sua_element(SUA_LABEL, text);
    label.dist = static_cast<std::uint16_t>(std::lround(std::hypot(down_nm, right_nm) * 100));
    const double brg_tenths = std::atan2(right_nm, -down_nm) * 1800 / std::numbers::pi;
    label.brg = static_cast<std::int16_t>(std::lround(std::fmod(brg_tenths + 3600, 3600)));
    elements.push_back(label);
    for (int e = 1; e < each; ++e) elements.push_back(sua_element('Z'));
  }
  const std::uint32_t key = cell_key(lat_cell_of(start.lat), lon_cell_of(start.lon));
  write_file(p.card / "geo.db", record_bytes(std::vector<GeoRecord>{{key, static_cast<std::uint16_t>(count), 0}}));
  write_file(p.card / "map.db", record_bytes(references));
  write_file(p.card / "sua.db", record_bytes(headers));
  write_file(p.card / "ele.db", record_bytes(elements));
  seal_database(p.card.path());
  return labels;
}

void PrintTo(const Machine& m, std::ostream* out) { *out << m.profile->program; }

class AirspaceProgram : public ::testing::TestWithParam<Machine> {};

// One airspace more than the headers the cache holds, and one of 150 elements more than
// its elements hold, at 30 nm (found through map.db) and at 100 nm (the scan of sua.db).
TEST_P(AirspaceProgram, EveryAirspaceInViewIsDrawnInEveryFrame) {
  const Machine& m = GetParam();
  set_machine(*m.profile);
  const MapFrameLayout& layout = map_frame_layout();
  struct Case {
    int count, each;
  };
  const Case cases[] = {{layout.sua_header_cap + 1, 1}, {layout.sua_element_cap / 150 + 1, 150}};
  set_machine(machine_profile_100);
  for (const Case& c : cases) {
    for (const double scale_nm : {30.0, 100.0}) {
      MapProgram p;
      const std::vector<std::string> labels = write_airspace_world(p, m, c.count, c.each, scale_nm);
      p.settings_at(345, std::string("\x00\x01", 2));  // the SUA layer alone
      char scale[4];
      std::snprintf(scale, sizeof scale, "%3.0f", scale_nm);
      p.settings_at(347, scale);
      p.settings_at(377, "NN");     // no status windows
      p.settings_at(381, "1.000");  // the aspect ratio
      const ProgramRun r =
          p.run(MapProgram::demo_keys("KTWR", "000", "60") + "{wait 2}{snap}{wait 1}{snap}{wait 1}{snap}{Esc}",
                m.profile->program);
      ASSERT_GE(r.snaps.size(), 3u) << r.transcript;
      const std::string what = std::string(m.profile->program) + ", " + std::to_string(c.count) + " of " +
                               std::to_string(c.each) + " at " + scale;
      for (std::size_t s = 0; s < 3; ++s) {
        ASSERT_NE(r.snaps[s].header.find("mode=graphics"), std::string::npos) << what << r.transcript;
        const Frame frame = frame_of(r.snaps[s]);
        const std::vector<TracedText> traced = traced_before(r.transcript, s);
        for (const std::string& label : labels) {
          const TracedText* last = nullptr;
          for (const TracedText& t : traced)
            if (t.text == label) last = &t;
          if (!last) {
            ADD_FAILURE() << what << ": " << label << " is not drawn before snap " << s;
            continue;
          }
          // Its first character, in the presented frame.
          EXPECT_GT(frame.lit_in(last->row - 2, last->col - 2, last->row + 2, last->col + 2), 0)
              << what << ": " << label << " at " << last->row << " " << last->col << " in snap " << s;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMachine, AirspaceProgram, ::testing::ValuesIn(MACHINES),
                         [](const auto& run) { return std::string(run.param.profile->program); });

}  // namespace
