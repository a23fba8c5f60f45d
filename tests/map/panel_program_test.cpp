// The panel, the command strip, the reference lines and the map commands in the running
// programs, headless, on the test world in DEMO mode: what the pilot types and what the
// panel then says. Each step of a script ends in a snap; the texts drawn during a step
// are read from the transcript's trace lines before its snap.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/settings.h"
#include "map/map_program.h"
#include "platform/fonts.h"

namespace {

// The trace lines of each step: the transcript cut at its snaps.
std::vector<std::string> steps_of(const std::string& transcript) {
  std::vector<std::string> steps(1);
  std::size_t at = 0;
  while (at < transcript.size()) {
    std::size_t end = transcript.find('\n', at);
    if (end == std::string::npos) end = transcript.size();
    const std::string line = transcript.substr(at, end - at);
    if (line.rfind("=== ", 0) == 0)
      steps.emplace_back();
    else if (line.rfind("text ", 0) == 0)
      steps.back() += line + "\n";
    at = end + 1;
  }
  return steps;
}

// The last text drawn at (row, col) in a step; "(none)" when nothing was.
std::string traced_at(const std::string& step, int row, int col) {
  const std::regex line("text " + std::to_string(row) + " " + std::to_string(col) +
                        R"re( -?\d+ "(.*)")re");
  std::string found = "(none)";
  for (std::sregex_iterator it(step.begin(), step.end(), line), end; it != end; ++it)
    found = (*it)[1];
  return found;
}

struct Step {
  const char* keys;  // typed at the ":" prompt, then a second of the map
  int row, col;      // where the answer is drawn
  const char* text;
};

// Runs the steps in one flight from KTWR heading east and checks each answer.
void fly_steps(MapProgram& p, const std::vector<Step>& steps) {
  std::string script = MapProgram::demo_keys("KTWR", "090", "120") + "{wait 2}{snap}";
  // Each entry gets time of its own, so that a step's snap follows the frame drawn after
  // its last command (not the second at which the demonstration moves).
  for (const Step& s : steps)
    script += std::regex_replace(s.keys, std::regex(R"(\{Enter\})"), "{Enter}{wait 0.3}") +
              "{wait 1}{snap}";
  const ProgramRun r = p.run(script);
  const std::vector<std::string> traced = steps_of(r.transcript);
  ASSERT_GE(traced.size(), steps.size() + 1) << r.transcript;
  for (std::size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(traced_at(traced[i + 1], steps[i].row, steps[i].col), steps[i].text)
        << "after " << steps[i].keys << "\n" << traced[i + 1];
}

constexpr int STRIP_ROW = 6, PROMPT_COL = 426;
constexpr int STATUS_BOTTOM = 195, STATUS_NEXT = 187, STATUS_COL = 315;

TEST(PanelProgram, DemoFlightShowsThePanel) {
  MapProgram p;
  const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "090", "120") + "{wait 2}{snap}");
  EXPECT_EQ(traced_at(r.transcript, 38, 426), "NO CDI INFO") << r.transcript;
  EXPECT_EQ(traced_at(r.transcript, 104, 426), "NO INFO WP");
  EXPECT_EQ(traced_at(r.transcript, 185, 426), "SCALE    30nm");
  EXPECT_EQ(traced_at(r.transcript, 26, 426), " 90");
  EXPECT_EQ(traced_at(r.transcript, 17, 426), "===");  // no magnetic track without a receiver
  EXPECT_EQ(traced_at(r.transcript, 17, 554), "120");
  EXPECT_EQ(traced_at(r.transcript, 143, 522), "12:00");
}

TEST(PanelProgram, ReferenceLineCommands) {
  MapProgram p;
  p.settings_at(settings_offset::SHOW_REFLINE, "Y");
  fly_steps(p, {
      {"RCTWV{Enter}", STRIP_ROW, PROMPT_COL, "RADIUS: "},
      {"5{Enter}", STATUS_NEXT, STATUS_COL, "TWV  "},
      {"R{Enter}", STRIP_ROW, PROMPT_COL, ":"},
      {"RCTWV{Enter}.05{Enter}", STRIP_ROW, PROMPT_COL, "==BAD ENTRY=="},
      {"{Esc}RLNOWAY{Enter}", STRIP_ROW, PROMPT_COL, "===BAD WP==="},
      {"{Esc}RLTWV{Enter}10{Enter}", STRIP_ROW, PROMPT_COL, "HEADING:"},
      {"999{Enter}", STRIP_ROW, PROMPT_COL, "==BAD ENTRY=="},
      {"{Esc}RLTWV{Enter}10{Enter}360{Enter}", STATUS_NEXT, STATUS_COL, "TWV  "},
      {"RRKTWR{Enter}", STRIP_ROW, PROMPT_COL, "RUNWAY: "},
      {"09{Enter}", STATUS_NEXT, STATUS_COL, "KTWR   09"},
      {"RRKTWR{Enter}27{Enter}", STATUS_NEXT, STATUS_COL, "KTWR   27"},
      {"RRKTWR{Enter}9{Enter}", STATUS_NEXT, STATUS_COL, "KTWR   09"},
      {"RRKTWR{Enter}33{Enter}", STRIP_ROW, PROMPT_COL, "==NO DATA=="},
      {"{Esc}RIKTWR{Enter}*{Enter}", STRIP_ROW, PROMPT_COL, "==NO DATA=="},
      {"{Esc}RIKTWR{Enter}04L{Enter}", STRIP_ROW, PROMPT_COL, "==NO DATA=="},
      {"{Esc}RIKTWR{Enter}27{Enter}", STATUS_BOTTOM, STATUS_COL, "LOC 110.30"},
      {"RRTWV{Enter}", STRIP_ROW, PROMPT_COL, "==NO DATA=="},  // a VOR has no runways
      {"{Esc}RAPLN{Enter}5{Enter}270{Enter}", STRIP_ROW, PROMPT_COL, "TURN:"},
      {"X{Enter}", STRIP_ROW, PROMPT_COL, "==BAD ENTRY=="},
      {"{Esc}RHPLN{Enter}90{Enter}R{Enter}", STATUS_NEXT, STATUS_COL, "PLN  "},
      {"RYV1{Enter}", STRIP_ROW, PROMPT_COL, ":"},
      {"RYQ99{Enter}", STRIP_ROW, PROMPT_COL, "==NO DATA=="},
      {"{Esc}RQTWV{Enter}", STRIP_ROW, PROMPT_COL, "==BAD ENTRY=="},
  });
}

TEST(PanelProgram, MapCommands) {
  MapProgram p;
  p.settings_at(settings_offset::SHOW_DECLUTTER, "Y");
  p.settings_at(settings_offset::DESCENT_SLOPE, "30");
  p.settings_at(settings_offset::CLIMB_SLOPE, "30");
  fly_steps(p, {
      {"S5{Enter}", 185, 426, "SCALE     5nm"},
      {"S4.9{Enter}", STRIP_ROW, PROMPT_COL, "==BAD ENTRY=="},
      {"{Esc}S500{Enter}", 185, 426, "SCALE   500nm"},
      {"S501{Enter}", STRIP_ROW, PROMPT_COL, "==BAD ENTRY=="},
      {"{Esc}S30{Enter}", 185, 426, "SCALE    30nm"},
      {"K{Enter}", 26, 538, "\xe2\x86\x92"},  // the average speed is in use
      {"K{Enter}K150{Enter}", 17, 554, "150"},
      {"H360{Enter}", 26, 426, "  0"},
      {"H999{Enter}", STRIP_ROW, PROMPT_COL, "==BAD ENTRY=="},
      {"{Esc}DA{Enter}", 195, 6, "NO A/P"},
      {"DAI{Enter}DAX{Enter}D{Enter}", 195, 6, "NO NDB"},  // the stored classes again
      {"DQ{Enter}", STRIP_ROW, PROMPT_COL, "==BAD ENTRY=="},
      {"{Esc}CDTWV{Enter}", 38, 426, "@POS"},
      {"CRPLN{Enter}", STRIP_ROW, PROMPT_COL, "RADIAL: "},
      {"270{Enter}", 38, 516, "270"},
      {"C{Enter}", 38, 426, "NO CDI INFO"},
      {"CXTWV{Enter}", STRIP_ROW, PROMPT_COL, "==BAD ENTRY=="},
      {"{Esc}VDTWV{Enter}", STRIP_ROW, PROMPT_COL, "ALT FL: "},
      {"501{Enter}", STRIP_ROW, PROMPT_COL, "==BAD ENTRY=="},
      {"{Esc}VDTWV{Enter}50{Enter}0{Enter}", 173, 442, "TWV  "},
      {"V{Enter}", 173, 426, "NO VNAV INFO"},
      {"VXTWV{Enter}", STRIP_ROW, PROMPT_COL, "==BAD ENTRY=="},
  });
}

}  // namespace

namespace {

TEST(PanelProgram, InfoWaypointThroughItsFacilityPage) {
  MapProgram p;
  const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "090", "120") +
                             "{wait 2}ITWV{Enter}{wait 1}{snap}x{wait 0.5}{snap}Y{wait 2}{snap}"
                             "I{Enter}{wait 1}{snap}x{wait 2}{snap}");
  ASSERT_GE(r.snaps.size(), 5u) << r.transcript;
  const Snap& page = r.snaps[0];
  EXPECT_NE(page.header.find("mode=text"), std::string::npos) << r.transcript;
  EXPECT_EQ(page.at(0, 0, 3), "TWV") << r.transcript;
  EXPECT_TRUE(r.snaps[1].contains("LOAD INTO INFO PANEL?")) << r.transcript;
  EXPECT_NE(r.snaps[2].header.find("mode=graphics"), std::string::npos);
  const std::vector<std::string> steps = steps_of(r.transcript);
  EXPECT_EQ(traced_at(steps[2], 104, 442), "TWV  ");
  EXPECT_NE(traced_at(steps[2], 113, 506), "(none)");  // its distance
  // I alone: the page again, without the question, and back to the map.
  EXPECT_EQ(r.snaps[3].at(0, 0, 3), "TWV");
  EXPECT_NE(r.snaps[4].header.find("mode=graphics"), std::string::npos);
}

}  // namespace

namespace {

// The 95LX lays the same panel out at its own points (src/map/panel_layout.cpp).
TEST(PanelProgram, TheNarrowScreenHasItsOwnPanel) {
  MapProgram p;
  p.settings_at(settings_offset::SHOW_REFLINE, "Y");
  const ProgramRun r =
      p.run(MapProgram::demo_keys("KTWR", "090", "120") +
                "{wait 2}CDTWV{Enter}{wait 1}RCTWV{Enter}{wait 0.5}5{Enter}{wait 2}{snap}",
            "crv95");
  const std::string& t = r.transcript;
  EXPECT_EQ(traced_at(t, 14, 156), " 90") << t;
  EXPECT_EQ(traced_at(t, 8, 204), "120");
  EXPECT_EQ(traced_at(t, 22, 156), "@POS");
  EXPECT_EQ(traced_at(t, 22, 198), "TWV  ");
  EXPECT_EQ(traced_at(t, 114, 156), "SCALE    30NM");
  EXPECT_EQ(traced_at(t, 1, 2).substr(0, 5), "TWV  ");  // the reference line's strip
}

// Whether a text drawn on the narrow screen stands whole in the frame: every pixel of its
// glyphs' six rows and five inked columns as the 6 x 6 font has it (the sixth column is
// the gap a window's frame line may stand in).
bool drawn_whole(const PngPicture& frame, const TracedText& t) {
  const pal::FontMetrics& m = pal::font_metrics(GraphicsFont::builtin_6x6);
  for (std::size_t k = 0; k < t.text.size(); ++k) {
    const std::uint8_t* glyph = pal::font_6x6_glyph(static_cast<std::uint8_t>(t.text[k]));
    if (!glyph) return false;
    const int top = t.row + m.top_from_point;
    const int left = t.col + m.left_from_point + static_cast<int>(k) * m.advance;
    for (int r = 0; r < pal::FONT_6X6_ROWS; ++r)
      for (int c = 0; c < pal::FONT_6X6_ROWS - 1; ++c)
        if (frame.lit(left + c, top + r) != (((glyph[r] >> (7 - c)) & 1) != 0)) return false;
  }
  return true;
}

// The last text drawn as `text` among `traced`; row -1 when none was.
TracedText last_drawn(const std::vector<TracedText>& traced, const std::string& text) {
  TracedText found{-1, -1, 0, text};
  for (const TracedText& t : traced)
    if (t.text == text) found = t;
  return found;
}

// Each line of the declutter status window keeps every pixel row of its text, however
// many lines stand above it.
TEST(PanelProgram, TheNarrowDeclutterWindowShowsEveryLineWhole) {
  struct Case {
    const char* declutter;  // the word as stored, low byte first
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"\x00\x10", {"TARGET", "NO FP", "FAST"}},  // target only, no plan, no compass
      {"\x00\x00", {"NO A/P", "NO NDB", "NO VOR", "NO SUA", "NO FP"}},
  };
  for (const Case& c : cases) {
    MapProgram p;
    p.settings_at(settings_offset::DECLUTTER, std::string(c.declutter, 2));
    p.settings_at(settings_offset::SHOW_DECLUTTER, "Y");
    const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "090", "120") + "{wait 2}{snap}", "crv95");
    ASSERT_FALSE(r.snaps.empty()) << r.transcript;
    const PngPicture frame = picture_of(r.snaps[0]);
    ASSERT_EQ(frame.width, 240) << r.snaps[0].header;
    const std::vector<TracedText> traced = traced_before(r.transcript, 0);
    int row_below = 127;  // the screen's bottom border
    for (const std::string& line : c.lines) {
      const TracedText t = last_drawn(traced, line);
      ASSERT_GE(t.row, 0) << line << " is not drawn\n" << r.transcript;
      EXPECT_LT(t.row, row_below) << line << " stands above the line before it";
      row_below = t.row;
      EXPECT_TRUE(drawn_whole(frame, t)) << line << " at row " << t.row;
    }
  }
}

// The reference line's status stays readable under the command menu (on by default) and
// over the compass, and the menu stays whole beside it.
TEST(PanelProgram, TheNarrowRunwayStatusIsNotCoveredByTheMenu) {
  MapProgram p;
  p.settings_at(settings_offset::DECLUTTER, "\xE3\x0F");  // the first-run layers and the compass
  p.settings_at(settings_offset::SHOW_REFLINE, "Y");
  p.settings_at(settings_offset::FAST_TRACK, "N");  // the compass stays
  const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "090", "120") +
                                 "{wait 2}RRKTWR{Enter}{wait 0.3}04L{Enter}{wait 2}{snap}",
                             "crv95");
  ASSERT_FALSE(r.snaps.empty()) << r.transcript;
  const PngPicture frame = picture_of(r.snaps[0]);
  ASSERT_EQ(frame.width, 240) << r.snaps[0].header;
  const std::vector<TracedText> traced = traced_before(r.transcript, 0);
  const std::regex status(R"(KTWR  RWY04L [ 0-9]{3} +[0-9]+\.[0-9])");
  TracedText strip{-1, -1, 0, ""};
  for (const TracedText& t : traced)
    if (std::regex_match(t.text, status)) strip = t;
  ASSERT_GE(strip.row, 0) << r.transcript;
  EXPECT_TRUE(drawn_whole(frame, strip)) << strip.text << " at row " << strip.row;
  for (const char* line : {"AIRPLANE SYM", "REFLINE", "TRACK LINE", "KNOTS"}) {
    const TracedText t = last_drawn(traced, line);
    ASSERT_GE(t.row, 0) << line << " is not in the menu\n" << r.transcript;
    EXPECT_TRUE(drawn_whole(frame, t)) << line << " at row " << t.row;
  }
}

}  // namespace

namespace {

// NAV mode flies a recorded capture after a flight with both automatic times: the
// magnetic track shows, and the clock block gives the take-off time and "LAND ".
TEST(PanelProgram, WithAReceiverTheMagneticTrackAndTheTimesShow) {
  MapProgram p;
  p.settings_at(settings_offset::AUTO_TAKEOFF, "11001130");
  const std::string capture = std::string(CRV_CAPTURE_DIR) + "/gps1_rmc_flight.nmea";
  const ProgramRun r = p.run("on{wait 1}{Esc}{Esc}m{wait 5}{snap}{Esc}{wait 1}n{Esc}{Esc}", "crvpc",
                             {"--serial", "file:" + capture});
  const std::string panel = steps_of(r.transcript)[0];
  const std::string magnetic = traced_at(panel, 17, 426);
  EXPECT_NE(magnetic, "===") << r.transcript;
  EXPECT_NE(magnetic, "(none)");
  EXPECT_EQ(traced_at(panel, 152, 522), "11:00");
  EXPECT_EQ(traced_at(panel, 161, 538), "LAND ");
}

}  // namespace

namespace {

// The automatic scale from the plan ECHOO-DELTA or DELTA-ECHOO, flown from KTWR (about 31
// nm from ECHOO and 29 from DELTA): nearer the destination the scale that puts it inside
// the window, nearer the departure the cruise scale; the same whether the Flight Plan
// layer is drawn or not.
TEST(PanelProgram, TheAutomaticScaleFollowsThePlanWithItsLayerOnOrOff) {
  struct Machine {
    const char* program;
    int row, col;  // the scale line
    const char* near_destination;
    const char* cruise;
  };
  const Machine machines[] = {{"crv100", 185, 426, "SCALE    40nm", "SCALE    60nm"},
                              {"crv95", 114, 156, "SCALE    39NM", "SCALE    60NM"},
                              {"crvpc", 185, 426, "SCALE    40nm", "SCALE    60nm"}};
  for (const Machine& m : machines) {
    for (const bool near_destination : {true, false}) {
      for (const bool layer : {true, false}) {
        MapProgram p;
        std::string block = near_destination ? "ECHOO     DELTA     " : "DELTA     ECHOO     ";
        block.resize(200, ' ');
        p.settings_at(settings_offset::PLAN_BLOCK, block);
        p.settings_at(settings_offset::AUTO_SCALE, "1");
        p.settings_at(settings_offset::DECLUTTER, layer ? "\xE3\x07" : "\x63\x07");
        p.load_stored_plan();
        const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "000", "120") + "{wait 3}{snap}{Esc}", m.program);
        EXPECT_EQ(traced_at(steps_of(r.transcript)[0], m.row, m.col), near_destination ? m.near_destination : m.cruise)
            << m.program << (near_destination ? ", to DELTA" : ", from DELTA") << (layer ? "" : ", the layer off");
      }
    }
  }
}

}  // namespace
