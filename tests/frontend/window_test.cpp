// The window front-end as a person uses it: a real window on a virtual X display (Xvfb),
// keys typed into it with xdotool, and the window's pixels captured and compared with
// the headless run of the same keys, drawn as the palmtop shows it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "frontend/sdl/palette.h"
#include "frontend/sdl/palmtop_picture.h"
#include "frontend/sdl/sdl_keys.h"
#include "frontend/sdl/window_fit.h"
#include "platform/cp437.h"
#include "platform/profile.h"
#include "support/png_picture.h"
#include "support/program_run.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// A child process started with an environment of our own additions.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env = {},
            const std::string& output = "/dev/null") {
  std::vector<std::string> env_text;
  // A variable given in extra_env replaces the inherited one (the first of two wins).
  auto given = [&](const std::string& entry) {
    const std::string name = entry.substr(0, entry.find('=') + 1);
    for (const std::string& e : extra_env)
      if (e.rfind(name, 0) == 0) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!given(*e)) env_text.emplace_back(*e);
  for (const std::string& e : extra_env) env_text.push_back(e);
  std::vector<char*> args, env;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The child's exit status; a child still running after 30 s is killed (-1), so that a
// window that never ends fails the test instead of hanging it.
int wait_for(pid_t pid) {
  int status = 0;
  for (int waited_ms = 0; waited_ms < 30000; waited_ms += 20) {
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (ended < 0) return -1;
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

int run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}) {
  const pid_t pid = spawn(argv, env);
  return pid < 0 ? -1 : wait_for(pid);
}

// An X server of our own for the test. Xvfb picks a free display number itself and tells
// it through a pipe, so tests running side by side never share one.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int number_pipe[2];
    if (pipe(number_pipe) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, number_pipe[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(number_pipe[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", nullptr};
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(number_pipe[1]);
    std::string number;
    char c = 0;
    while (pid_ >= 0 && read(number_pipe[0], &c, 1) == 1 && c != '\n') number += c;
    close(number_pipe[0]);
    if (number.empty()) {
      stop();
      return;
    }
    name_ = ":" + number;
  }
  ~VirtualDisplay() { stop(); }
  bool up() const { return !name_.empty(); }
  // The system libraries a window brings (D-Bus, the X client) keep allocations to the
  // end of the process, which the leak checker would count against the program; every
  // headless test checks the program's own leaks. The window's settings are the test's own.
  std::vector<std::string> env() const {
    return {"DISPLAY=" + name_, "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1",
            "XDG_CONFIG_HOME=" + config_.path().string()};
  }
  const TempDir& config() const { return config_; }
  const std::string& name() const { return name_; }

 private:
  void stop() {
    if (pid_ < 0) return;
    kill(pid_, SIGTERM);
    wait_for(pid_);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  std::string name_;
  TempDir config_;
};

struct Screenshot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
  std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

bool read_screenshot(const std::string& path, Screenshot& shot) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_BGRA;  // little-endian words read as ARGB
  shot.width = static_cast<int>(image.width);
  shot.height = static_cast<int>(image.height);
  shot.argb.assign(static_cast<std::size_t>(shot.width) * shot.height, 0);
  return png_image_finish_read(&image, nullptr, shot.argb.data(), 0, nullptr) != 0;
}

// The picture of a headless text snap: its characters back in code page 437 and its
// attribute letters as attribute bytes.
window::PalmtopPicture picture_of_snap(const Snap& snap) {
  window::PalmtopPicture picture;
  picture.width = window::TEXT_COLUMNS * window::CELL_PIXELS;
  picture.height = window::TEXT_ROWS * window::CELL_PIXELS;
  picture.lit.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  for (int row = 0; row < window::TEXT_ROWS; ++row) {
    std::u32string codes;
    const std::string& text = snap.row(row);
    std::size_t pos = 0;
    for (char32_t code = 0; pal::next_utf8(text, pos, code);) codes.push_back(code);
    for (int col = 0; col < window::TEXT_COLUMNS; ++col) {
      const int ch = pal::unicode_to_cp437(codes.at(static_cast<std::size_t>(col)));
      const char letter = snap.attrs.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
      const std::uint8_t attr = letter == 'I' ? 0x70 : letter == 'B' ? 0x0F : letter == 'U' ? 0x01 : 0x07;
      window::draw_text_cell(picture, row, col, static_cast<std::uint8_t>(ch < 0 ? '?' : ch), attr);
    }
  }
  return picture;
}

// Cells of the picture whose pixels differ from the window (sampled in the middle of
// each scaled pixel), and how many of them differ only in the cursor's two bottom rows.
struct Difference {
  int cells = 0;
  int cursor_only = 0;
};

Difference compare(const window::PalmtopPicture& picture, const Screenshot& shot, double aspect,
                   const window::Palette& palette = window::PALETTES[0]) {
  const window::WindowFit fit = window::fit_picture(picture.width, picture.height, aspect, shot.width, shot.height);
  Difference difference;
  for (int cell_y = 0; cell_y < picture.height; cell_y += window::CELL_PIXELS) {
    for (int cell_x = 0; cell_x < picture.width; cell_x += window::CELL_PIXELS) {
      bool differs = false, above_cursor_rows = false;
      for (int y = cell_y; y < cell_y + window::CELL_PIXELS; ++y) {
        for (int x = cell_x; x < cell_x + window::CELL_PIXELS; ++x) {
          const std::uint32_t shown = shot.at(fit.left + x * fit.scale_x + fit.scale_x / 2,
                                              fit.top + y * fit.scale_y + fit.scale_y / 2) | 0xFF000000;
          const std::uint32_t wanted = picture.pixel(x, y) ? palette.ink : palette.glass;
          if (shown == wanted) continue;
          differs = true;
          if (y - cell_y < window::CELL_PIXELS - 2) above_cursor_rows = true;
        }
      }
      if (differs) ++difference.cells;
      if (differs && !above_cursor_rows) ++difference.cursor_only;
    }
  }
  return difference;
}

// Pixels of a graphics frame that the window shows otherwise.
int frame_pixels_differing(const PngPicture& frame, const Screenshot& shot, double aspect) {
  const window::WindowFit fit = window::fit_picture(frame.width, frame.height, aspect, shot.width, shot.height);
  int differing = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const std::uint32_t shown = shot.at(fit.left + x * fit.scale_x + fit.scale_x / 2,
                                          fit.top + y * fit.scale_y + fit.scale_y / 2) | 0xFF000000;
      if (shown != (frame.lit(x, y) ? window::PALETTES[0].ink : window::PALETTES[0].glass)) ++differing;
    }
  return differing;
}

std::string window_id(const VirtualDisplay& display, const std::string& title) {
  const std::string out = testing::TempDir() + "window-id-" + std::to_string(getpid()) + ".txt";
  const pid_t pid = spawn({"timeout", "30", "xdotool", "search", "--sync", "--name", title}, display.env(), out);
  if (pid < 0 || wait_for(pid) != 0) return {};
  std::string id = read_file(out);
  return id.substr(0, id.find('\n'));
}

TEST(SdlKeys, KeysWithoutTextBecomeTheirBiosStrokes) {
  struct Case {
    SDL_Keycode key;
    Uint16 modifiers;
    std::uint8_t scan, ascii;
  };
  namespace scan = pal::scan;
  const Case cases[] = {
      {SDLK_RETURN, KMOD_NONE, scan::ENTER, 13}, {SDLK_ESCAPE, KMOD_NONE, scan::ESC, 27},
      {SDLK_BACKSPACE, KMOD_NONE, scan::BACKSPACE, 8}, {SDLK_TAB, KMOD_NONE, scan::TAB, 9},
      {SDLK_TAB, KMOD_LSHIFT, scan::SHIFT_TAB, 0}, {SDLK_F1, KMOD_NONE, scan::F1, 0},
      {SDLK_F10, KMOD_NONE, scan::F10, 0}, {SDLK_F2, KMOD_LSHIFT, scan::SHIFT_F1 + 1, 0},
      {SDLK_F3, KMOD_LCTRL, scan::CTRL_F1 + 2, 0}, {SDLK_F1, KMOD_LALT, scan::ALT_F1, 0},
      {SDLK_LEFT, KMOD_LCTRL, scan::CTRL_LEFT, 0}, {SDLK_PAGEDOWN, KMOD_NONE, scan::PGDN, 0},
      {SDLK_KP_8, KMOD_NONE, scan::UP, 0}, {SDLK_DELETE, KMOD_NONE, scan::DEL, 0},
      {SDLK_c, KMOD_LCTRL, 0x2E, 3},
  };
  for (const Case& c : cases) {
    const auto stroke = window::stroke_for_sdl_key(c.key, c.modifiers);
    ASSERT_TRUE(stroke) << SDL_GetKeyName(c.key);
    EXPECT_EQ(stroke->scan, c.scan) << SDL_GetKeyName(c.key);
    EXPECT_EQ(stroke->ascii, c.ascii) << SDL_GetKeyName(c.key);
  }
  // Letters and the keypad's digits with Num Lock come as text.
  EXPECT_FALSE(window::stroke_for_sdl_key(SDLK_a, KMOD_NONE));
  EXPECT_FALSE(window::stroke_for_sdl_key(SDLK_KP_8, KMOD_NUM));
  const auto typed = window::strokes_for_text("a\xC2\xB0Z");  // a, degree sign, Z
  ASSERT_EQ(typed.size(), 3u);
  EXPECT_EQ(typed[1].ascii, 0xF8);
  EXPECT_TRUE(typed[2].shift);
}

TEST(WindowFit, WholeScalesWithThePixelAspect) {
  // The 100LX's rows are 1 / 0.83 columns tall: 5 by 6 window pixels a screen pixel.
  const window::WindowFit fit = window::fit_picture(640, 200, 0.83, 3300, 1300);
  EXPECT_EQ(fit.scale_x, 5);
  EXPECT_EQ(fit.scale_y, 6);
  EXPECT_EQ(fit.left, (3300 - 3200) / 2);
  EXPECT_EQ(fit.top, (1300 - 1200) / 2);
  // Too small a window still shows every pixel once.
  const window::WindowFit tiny = window::fit_picture(640, 200, 0.83, 100, 100);
  EXPECT_EQ(tiny.scale_x, 1);
  EXPECT_EQ(tiny.left, 0);
}

// Captures the window until `matches` accepts what it shows, for at most 20 s: the
// program draws in its own time, more slowly on a loaded machine.
template <typename Matches>
bool settles(const VirtualDisplay& display, const std::string& id, Matches matches) {
  const std::string path = testing::TempDir() + "window-" + std::to_string(getpid()) + ".png";
  for (int tries = 0; tries < 80; ++tries) {
    std::this_thread::sleep_for(250ms);
    Screenshot shot;
    if (run({"import", "-window", id, path}, display.env()) == 0 && read_screenshot(path, shot) && matches(shot))
      return true;
  }
  return false;
}

class WindowFrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.up()) << "Xvfb and xdotool are needed (scripts/setup installs them)";
    write_empty_database(card_.path());
    write_file(card_ / "CRV.MAP", settings_);
  }
  std::string program_path(const std::string& program) const {
    return std::string(std::getenv("CRV_BIN_DIR")) + "/" + program;
  }
  VirtualDisplay display_;
  TempDir card_;
  TempDir program_dir_;
  std::string settings_ = first_run_settings();
};

TEST_F(WindowFrontEnd, TypedKeysShowTheSameScreensAsTheHeadlessRun) {
  // The title, the plan question, the main menu, the Flight Plan menu: each key is typed
  // once the window shows the screen it answers, as a person would.
  const char* const keys[] = {"Return", "n", "f"};
  const ProgramRun headless = run_program("crvpc", "{snap}{Enter}{snap}n{snap}f{snap}", card_.path(), program_dir_.path());
  ASSERT_GE(headless.snaps.size(), 4u) << headless.transcript;
  ASSERT_TRUE(headless.snaps[3].contains("Flight Plan:")) << headless.transcript;

  const std::string log = (card_ / "window.log").string();
  const pid_t program = spawn({program_path("crvpc"), "--frontend", "sdl", "--dir", card_.path().string(),
                               "--program-dir", program_dir_.path().string(), "--clock", "19950305120000"},
                              display_.env(), log);
  ASSERT_GT(program, 0);
  const std::string id = window_id(display_, "CORVANE crvpc");
  ASSERT_FALSE(id.empty()) << read_file(log);
  for (std::size_t screen = 0; screen < 4; ++screen) {
    SCOPED_TRACE("screen " + std::to_string(screen));
    const window::PalmtopPicture wanted = picture_of_snap(headless.snaps[screen]);
    Difference difference;
    const bool shown = settles(display_, id, [&](const Screenshot& shot) {
      difference = compare(wanted, shot, machine_profile_pc.default_aspect_ratio);
      return difference.cells - difference.cursor_only == 0 && difference.cursor_only <= 1;
    });
    ASSERT_TRUE(shown) << difference.cells << " cells differ from the headless screen";
    if (screen < 3) {
      ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", id, "key", keys[screen]}, display_.env()), 0);
    }
  }
  kill(program, SIGTERM);
  wait_for(program);
}

TEST_F(WindowFrontEnd, TheCursorBlinksInItsCellAndTheClockLineTicksWithoutAKey) {
  // The main menu at 12:00:58: its clock line turns to 12:01 by itself, the window waking
  // for the clock's seconds with no key and no receiver.
  settings_[350] = '1';  // the NMEA GPS-1 interface, which Demo Mode needs chosen
  write_file(card_ / "CRV.MAP", settings_);
  const ProgramRun headless =
      run_program("crvpc", "{snap}{Enter}n{snap}{wait 3}{snap}od{snap}", card_.path(), program_dir_.path(),
                  {"--clock", "19950305120058"});
  ASSERT_GE(headless.snaps.size(), 4u) << headless.transcript;
  ASSERT_TRUE(headless.snaps[1].contains("12:00")) << headless.transcript;
  ASSERT_TRUE(headless.snaps[2].contains("12:01")) << headless.transcript;
  write_file(card_ / "CRV.MAP", settings_);
  const pid_t program = spawn({program_path("crvpc"), "--frontend", "sdl", "--dir", card_.path().string(),
                               "--program-dir", program_dir_.path().string(), "--clock", "19950305120058"},
                              display_.env(), (card_ / "blink.log").string());
  ASSERT_GT(program, 0);
  const std::string id = window_id(display_, "CORVANE crvpc");
  ASSERT_FALSE(id.empty()) << read_file(card_ / "blink.log");
  Difference difference;
  ASSERT_TRUE(settles(display_, id, [&](const Screenshot& shot) {
    difference = compare(picture_of_snap(headless.snaps[0]), shot, machine_profile_pc.default_aspect_ratio);
    return difference.cells - difference.cursor_only == 0;
  })) << difference.cells << " cells differ from the title";
  ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", id, "key", "Return"}, display_.env()), 0);
  std::this_thread::sleep_for(500ms);
  ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", id, "key", "n"}, display_.env()), 0);
  EXPECT_TRUE(settles(display_, id, [&](const Screenshot& shot) {
    difference = compare(picture_of_snap(headless.snaps[2]), shot, machine_profile_pc.default_aspect_ratio);
    return difference.cells == 0;
  })) << difference.cells << " cells differ from the menu at 12:01";
  // The form's cursor: seen lit and dark, in its own cell, the rest of the screen unchanged.
  ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", id, "key", "o"}, display_.env()), 0);
  std::this_thread::sleep_for(500ms);
  ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", id, "key", "d"}, display_.env()), 0);
  const window::PalmtopPicture form = picture_of_snap(headless.snaps[3]);
  bool lit = false, dark = false;
  EXPECT_TRUE(settles(display_, id, [&](const Screenshot& shot) {
    difference = compare(form, shot, machine_profile_pc.default_aspect_ratio);
    if (difference.cells - difference.cursor_only != 0) return false;
    (difference.cursor_only == 1 ? lit : dark) = difference.cursor_only <= 1;
    return lit && dark;
  })) << difference.cells << " cells differ, cursor seen lit " << lit << ", dark " << dark;
  kill(program, SIGTERM);
  wait_for(program);
}

TEST_F(WindowFrontEnd, TheTestCardShowsTheHeadlessFramePixelForPixelOnEveryMachine) {
  struct Machine {
    const char* program;
    const MachineProfile& profile;
  };
  for (const Machine& m : {Machine{"crvpc", machine_profile_pc}, Machine{"crv100", machine_profile_100},
                           Machine{"crv95", machine_profile_95}}) {
    SCOPED_TRACE(m.program);
    const std::string frames = (card_ / m.program).string();
    const ProgramRun headless = run_program(m.program, "{snap}", card_.path(), program_dir_.path(),
                                            {"--test-card", "--frames", frames});
    const PngPicture frame = read_png(frames + "/frame-0001.png");
    ASSERT_EQ(frame.width, m.profile.gfx_width) << headless.transcript;

    const std::string log = (card_ / "card.log").string();
    const pid_t program = spawn({program_path(m.program), "--frontend", "sdl", "--test-card"}, display_.env(), log);
    ASSERT_GT(program, 0);
    const std::string id = window_id(display_, std::string("CORVANE ") + m.program);
    ASSERT_FALSE(id.empty()) << read_file(log);
    int differing = -1;
    EXPECT_TRUE(settles(display_, id, [&](const Screenshot& shot) {
      differing = frame_pixels_differing(frame, shot, m.profile.default_aspect_ratio);
      return differing == 0;
    })) << differing << " pixels differ from the headless frame";
    // A key ends the card, and the program with it.
    ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", id, "key", "Return"}, display_.env()), 0);
    EXPECT_EQ(wait_for(program), 0) << read_file(log);
  }
}

TEST_F(WindowFrontEnd, WithoutADisplayTheProgramSaysSoAndUsesTheTerminal) {
  const std::string log = (card_ / "no-display.log").string();
  const pid_t program = spawn({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", program_path("crvpc"),
                               "--frontend", "sdl", "--dir", card_.path().string()}, {}, log);
  ASSERT_GT(program, 0);
  // Standard input is not a terminal either, so the terminal cannot start.
  EXPECT_EQ(wait_for(program), 2);
  const std::string said = read_file(log);
  EXPECT_NE(said.find("no window ("), std::string::npos) << said;
  EXPECT_NE(said.find("using the terminal"), std::string::npos) << said;
}

std::string window_name(const VirtualDisplay& display, const std::string& id) {
  const std::string out = testing::TempDir() + "window-name-" + std::to_string(getpid()) + ".txt";
  const pid_t pid = spawn({"xdotool", "getwindowname", id}, display.env(), out);
  if (pid < 0 || wait_for(pid) != 0) return {};
  std::string name = read_file(out);
  return name.substr(0, name.find('\n'));
}

TEST_F(WindowFrontEnd, TheTitleNamesTheProgramAndTheDatabasePeriodAndSaysWhenItHasExpired) {
  const struct {
    const char* clock;
    const char* title;
  } cases[] = {
      {"19950305120000", "CORVANE crvpc - database valid 01 JAN 1995 - 31 DEC 1995"},
      {"19960102120000", "CORVANE crvpc - database valid 01 JAN 1995 - 31 DEC 1995 - EXPIRED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock);
    const std::string log = (card_ / "title.log").string();
    const pid_t program = spawn({program_path("crvpc"), "--frontend", "sdl", "--dir", card_.path().string(),
                                 "--program-dir", program_dir_.path().string(), "--clock", c.clock},
                                display_.env(), log);
    ASSERT_GT(program, 0);
    // The window is found by its name once the database has been read.
    const std::string id = window_id(display_, c.title);
    ASSERT_FALSE(id.empty()) << read_file(log);
    EXPECT_EQ(window_name(display_, id), c.title);
    kill(program, SIGTERM);
    wait_for(program);
  }
}

TEST_F(WindowFrontEnd, ThePaletteIsChosenChangedWithF12AndKept) {
  const ProgramRun headless = run_program("crvpc", "{snap}", card_.path(), program_dir_.path());
  const window::PalmtopPicture title = picture_of_snap(headless.snaps.at(0));
  const auto start = [&](const std::vector<std::string>& extra) {
    std::vector<std::string> argv{program_path("crvpc"), "--frontend", "sdl", "--dir", card_.path().string(),
                                  "--program-dir", program_dir_.path().string(), "--clock", "19950305120000"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return spawn(argv, display_.env(), (card_ / "palette.log").string());
  };
  const auto shows = [&](const std::string& id, const char* palette) {
    const window::Palette& colours = window::PALETTES[window::palette_index(palette)];
    Difference difference;
    const bool shown = settles(display_, id, [&](const Screenshot& shot) {
      difference = compare(title, shot, machine_profile_pc.default_aspect_ratio, colours);
      return difference.cells - difference.cursor_only == 0 && shot.at(0, 0) == (colours.border | 0xFF000000);
    });
    EXPECT_TRUE(shown) << palette << ": " << difference.cells << " cells differ";
  };
  const std::string settings = (display_.config() / "corvane" / "window.conf").string();
  pid_t program = start({"--palette", "night"});
  ASSERT_GT(program, 0);
  std::string id = window_id(display_, "CORVANE crvpc");
  ASSERT_FALSE(id.empty()) << read_file(card_ / "palette.log");
  shows(id, "night");
  ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", id, "key", "F12"}, display_.env()), 0);
  shows(id, "red");
  EXPECT_EQ(read_file(settings), "palette=red\n");
  kill(program, SIGTERM);
  wait_for(program);
  // Started again without --palette: the palette last chosen.
  program = start({});
  ASSERT_GT(program, 0);
  id = window_id(display_, "CORVANE crvpc");
  ASSERT_FALSE(id.empty());
  shows(id, "red");
  ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", id, "key", "F12"}, display_.env()), 0);
  shows(id, "day");
  kill(program, SIGTERM);
  wait_for(program);
  EXPECT_EQ(run({program_path("crvpc"), "--palette", "blue", "--frontend", "headless", "--keys", "-"}), 2);
}

TEST_F(WindowFrontEnd, FullScreenShowsThePictureAtTheLargestWholeScale) {
  const ProgramRun headless = run_program("crvpc", "{snap}", card_.path(), program_dir_.path());
  const window::PalmtopPicture title = picture_of_snap(headless.snaps.at(0));
  const pid_t program = spawn({program_path("crvpc"), "--frontend", "sdl", "--dir", card_.path().string(),
                               "--program-dir", program_dir_.path().string(), "--clock", "19950305120000"},
                              display_.env(), (card_ / "full.log").string());
  ASSERT_GT(program, 0);
  const std::string id = window_id(display_, "CORVANE crvpc");
  ASSERT_FALSE(id.empty());
  ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", id, "key", "F11"}, display_.env()), 0);
  // The whole screen of the display (1024 x 768), the picture at the largest whole scale
  // that fits it (the 320 x 128 text screen: 2 columns and, by the PC's pixel aspect, 5
  // rows a pixel), centred.
  Difference difference;
  EXPECT_TRUE(settles(display_, id, [&](const Screenshot& shot) {
    if (shot.width != 1024 || shot.height != 768) return false;
    difference = compare(title, shot, machine_profile_pc.default_aspect_ratio);
    return difference.cells - difference.cursor_only == 0;
  })) << difference.cells << " cells differ";
  kill(program, SIGTERM);
  wait_for(program);
}

}  // namespace
