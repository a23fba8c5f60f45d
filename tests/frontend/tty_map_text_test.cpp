// The terminal shows the map's texts as characters: in a real terminal (tmux) of each
// common size, every text the panel shows at the end of a headless run of the same keys
// is on the terminal's screen, readable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "frontend/tty/tty_layout.h"
#include "frontend/tty/tty_text_overlay.h"
#include "platform/cp437.h"
#include "platform/fonts.h"
#include "platform/map_layout.h"
#include "platform/profile.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

using namespace std::chrono_literals;

std::string output_of(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
  ::pclose(pipe);
  return out;
}

// A tmux server of the test's own (its own socket), with one session running `command`
// in a terminal of the given size.
class Tmux {
 public:
  Tmux(int columns, int rows, const std::string& command)
      : socket_("corvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(columns)) {
    started_ = std::system(("tmux -L " + socket_ + " -f /dev/null new-session -d -s map -x " + std::to_string(columns) +
                            " -y " + std::to_string(rows) + " '" + command + "'")
                               .c_str()) == 0;
  }
  ~Tmux() { std::system(("tmux -L " + socket_ + " kill-server 2>/dev/null").c_str()); }
  bool started() const { return started_; }
  // Typed as they stand; "Enter" and "Escape" as keys.
  void type(const std::string& keys) const {
    std::system(("tmux -L " + socket_ + " send-keys -t map -l '" + keys + "'").c_str());
    std::this_thread::sleep_for(150ms);
  }
  void key(const std::string& name) const {
    std::system(("tmux -L " + socket_ + " send-keys -t map " + name).c_str());
    std::this_thread::sleep_for(150ms);
  }
  std::string screen() const { return output_of("tmux -L " + socket_ + " capture-pane -p -t map"); }
  // Waits up to 20 s for the screen to satisfy `done`.
  template <typename Done>
  bool shows(Done done) const {
    for (int tries = 0; tries < 100; ++tries) {
      if (done(screen())) return true;
      std::this_thread::sleep_for(200ms);
    }
    return false;
  }

 private:
  std::string socket_;
  bool started_ = false;
};

bool shows_braille(const std::string& screen) { return screen.find("\xE2\xA0") != std::string::npos ||
                                                       screen.find("\xE2\xA1") != std::string::npos ||
                                                       screen.find("\xE2\xA3") != std::string::npos; }

// Each line of the screen from character `column` on.
std::string columns_from(const std::string& screen, int column) {
  std::string kept;
  std::istringstream lines(screen);
  for (std::string line; std::getline(lines, line);) {
    std::size_t at = 0;
    int characters = 0;
    for (char32_t c = 0; characters < column && pal::next_utf8(line, at, c);) ++characters;
    kept += line.substr(std::min(at, line.size())) + "\n";
  }
  return kept;
}

// The texts the panel (right of the map window) shows in the run's last frame: the last
// text traced at each point whose glyphs stand lit in that frame, trimmed of blanks.
std::vector<std::string> panel_texts_shown(const ProgramRun& run, const MachineProfile& profile) {
  set_machine(profile);
  const PngPicture frame = read_png(run.last().header.substr(run.last().header.find("file=") + 5));
  const std::regex line(R"re(^text (-?\d+) (-?\d+) (\d+) "(.*)"$)re");
  std::map<std::pair<int, int>, std::string> last;
  std::istringstream lines(run.transcript);
  for (std::string text; std::getline(lines, text);) {
    std::smatch m;
    if (!std::regex_match(text, m, line)) continue;
    std::string unescaped;
    const std::string escaped = m[4];
    for (std::size_t i = 0; i < escaped.size(); ++i) unescaped += escaped[i] == '\\' ? escaped[++i] : escaped[i];
    last[{std::stoi(m[1]), std::stoi(m[2])}] = unescaped;
  }
  const pal::FontMetrics& metrics = pal::font_metrics(profile.graphics_font);
  const auto lit = [&](int x, int y) { return x >= 0 && y >= 0 && x < frame.width && y < frame.height && frame.lit(x, y); };
  std::vector<std::string> shown;
  for (const auto& [point, text] : last) {
    if (point.second <= map_geometry().window_right) continue;
    std::string codes;
    std::size_t at = 0;
    for (char32_t c = 0; pal::next_utf8(text, at, c);) codes.push_back(static_cast<char>(pal::unicode_to_cp437(c)));
    const tty::OverlayText narrow{point.first + metrics.top_from_point, point.second + metrics.left_from_point,
                                  metrics.advance, codes};
    const tty::OverlayText wide{point.first + metrics.top_from_point, point.second + 2 * metrics.left_from_point,
                                2 * metrics.advance, codes};
    if (!tty::text_lit(profile.graphics_font, narrow, lit) && !tty::text_lit(profile.graphics_font, wide, lit)) continue;
    const std::size_t first = text.find_first_not_of(' ');
    if (first != std::string::npos) shown.push_back(text.substr(first, text.find_last_not_of(' ') - first + 1));
  }
  return shown;
}

struct Size {
  int columns, rows;
};

class TerminalMapText : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& entry : std::filesystem::directory_iterator(fixture_database()))
      std::filesystem::copy_file(entry.path(), card_ / entry.path().filename().string());
    settings_[350] = '1';  // the NMEA GPS-1 interface, which Demo Mode needs chosen
  }

  void check(const char* program, const MachineProfile& profile, Size size) {
    write_file(card_ / "CRV.MAP", settings_);
    check_on(program, profile, size);
  }

  // The demonstration aircraft parked at KTWR with the CDI to TWV, so that every value
  // stands still; in map mode from the title screen.
  void check_on(const char* program, const MachineProfile& profile, Size size) {
    SCOPED_TRACE(std::string(program) + " " + std::to_string(size.columns) + "x" + std::to_string(size.rows));
    const std::string port_notices = profile.map_layout == MapLayout::small_95lx ? "{Enter}{Enter}" : "";
    const ProgramRun headless =
        run_program(program, "{Enter}n" + port_notices + "odKTWR{Enter}270{Enter}0{Enter}{Esc}m{wait 2}CDTWV{Enter}{wait 3}{snap}",
                    card_.path(), card_.path(), {"--trace-text", "--frames", frames_.path().string(), "--linger", "0"});
    ASSERT_NE(headless.last().header.find("mode=graphics"), std::string::npos) << headless.transcript;
    const std::vector<std::string> wanted = panel_texts_shown(headless, profile);
    ASSERT_GT(wanted.size(), 10u) << headless.transcript;

    write_file(card_ / "CRV.MAP", settings_);  // as the headless run found it
    const std::string command = "env LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=0 " + std::string(std::getenv("CRV_BIN_DIR")) +
                                "/" + program + " --frontend tty --dir " + card_.path().string() + " --program-dir " +
                                card_.path().string() + " --clock 19950305120000";
    const Tmux tmux(size.columns, size.rows, command);
    ASSERT_TRUE(tmux.started()) << "tmux is needed (scripts/setup installs it)";
    ASSERT_TRUE(tmux.shows([](const std::string& s) { return s.find("CORVANE") != std::string::npos; })) << tmux.screen();
    tmux.key("Enter");
    tmux.type("n");
    if (!port_notices.empty()) {
      tmux.key("Enter");
      tmux.key("Enter");
    }
    tmux.type("odKTWR");
    tmux.key("Enter");
    tmux.type("270");
    tmux.key("Enter");
    tmux.type("0");
    tmux.key("Enter");
    tmux.key("Escape");
    tmux.type("m");
    ASSERT_TRUE(tmux.shows(shows_braille)) << tmux.screen();
    tmux.type("CDTWV");
    tmux.key("Enter");
    // The panel's texts are looked for where the panel is shown: right of the map.
    const pal::FontMetrics& metrics = pal::font_metrics(profile.graphics_font);
    const int panel_x = map_geometry().window_right + 1;
    const tty::FrameLayout layout = tty::place_frame(profile.gfx_width, profile.gfx_height, panel_x,
                                                     {metrics.advance, metrics.glyph_size}, size.columns, size.rows);
    const tty::GraphicsPlacement& whole = layout.map.place;
    const int panel_column = layout.panel_column
                                 ? layout.panel.place.left
                                 : whole.left + panel_x * whole.dot_width / profile.gfx_width / tty::DOTS_PER_CELL_X;
    std::vector<std::string> missing;
    tmux.shows([&](const std::string& screen) {
      const std::string panel = columns_from(screen, panel_column);
      missing.clear();
      for (const std::string& text : wanted)
        if (panel.find(text) == std::string::npos) missing.push_back(text);
      return missing.empty();
    });
    std::string listed;
    for (const std::string& text : missing) listed += " \"" + text + "\"";
    EXPECT_TRUE(missing.empty()) << "not on the terminal:" << listed << "\n" << tmux.screen();
  }

  TempDir card_, frames_;
  std::string settings_ = first_run_settings();
};

TEST_F(TerminalMapText, EveryPanelTextIsReadableInEveryTerminalSize) {
  for (const Size size : {Size{80, 24}, Size{120, 40}, Size{200, 60}}) check("crvpc", machine_profile_pc, size);
  check("crv95", machine_profile_95, {80, 24});
}

// The terminal wakes for what comes without a key: the receiver's sentences (the
// position screen shows each fix as it arrives) and the clock's seconds (the main menu's
// clock line turns from 12:00 to 12:01).
TEST_F(TerminalMapText, FixesAndTheClockLineComeWithoutAKey) {
  write_file(card_ / "CRV.MAP", settings_);
  const std::string capture = std::string(CRV_CAPTURE_DIR) + "/gps1_rmc_flight.nmea";
  const std::string command = "env LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=0 " + std::string(std::getenv("CRV_BIN_DIR")) +
                              "/crvpc --frontend tty --dir " + card_.path().string() + " --program-dir " +
                              card_.path().string() + " --clock 19950305120058 --serial file:" + capture;
  const Tmux tmux(80, 24, command);
  ASSERT_TRUE(tmux.started()) << "tmux is needed (scripts/setup installs it)";
  ASSERT_TRUE(tmux.shows([](const std::string& s) { return s.find("CORVANE") != std::string::npos; })) << tmux.screen();
  tmux.key("Enter");
  tmux.type("n");
  EXPECT_TRUE(tmux.shows([](const std::string& s) { return s.find("12:01") != std::string::npos; })) << tmux.screen();
  tmux.type("on");
  // Latitudes of the flight north, each one shown as its fix comes.
  const std::regex latitude("N48[0-9]{4}");
  std::set<std::string> seen;
  EXPECT_TRUE(tmux.shows([&](const std::string& s) {
    for (auto m = std::sregex_iterator(s.begin(), s.end(), latitude); m != std::sregex_iterator(); ++m)
      seen.insert(m->str());
    return seen.size() >= 3;
  })) << seen.size() << " latitudes seen\n" << tmux.screen();
}

}  // namespace
