#include "frontend/options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "frontend/headless/headless_host.h"
#include "frontend/tty/tty_host.h"
#include "frontend/window_loader.h"

namespace {

bool read_all(const std::string& path, std::string& text) {
  if (path == "-") {
    std::ostringstream all;
    all << std::cin.rdbuf();
    text = all.str();
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

std::string usage_text(const char* program) {
  std::string text = std::string("Usage: ") + program + R"( [OPTION]...
CORVANE moving-map navigator and flight planner.

  --frontend sdl|tty|headless
                           how the palmtop screen is shown: in a window (the default
                           where there is a display), in this terminal, or headless
  --dir DIR                use DIR as the memory card (the working directory)
  --program-dir DIR        use DIR as the program directory C:\CRV\
                           (default: $CRV_PROGRAM_DIR, else the installed data directory)
  --clock YYYYMMDDhhmmss   start the program's clock at this date and time
  --serial SPEC            receiver source: DEVICE[@BPS], pty[:LINK], file:PATH,
                           tcp:HOST:PORT, gpsd[:HOST[:PORT]]
  --help                   show this help and exit
  --version                show the version and exit

Headless front-end (for scripts and tests):
  --keys FILE|-            key script: characters as typed, {Enter} {Esc} {F1} ...,
                           {wait N} lets N seconds pass, {snap} records the screen
  --transcript FILE        where snaps go (default standard output)
  --frames DIR             write graphics frames as DIR/frame-NNNN.png
  --frames-pbm             also write each frame as .pbm
  --linger SECONDS         after the script ends, run on at most this long (default 60)
  --trace-text             record text drawn into graphics frames

Exit status: 0 normal end, 1 fatal error or missing/corrupt data file,
2 command-line error, 3 headless key script ended.
)";
  return text;
}

bool parse_launch_options(int argc, char** argv, LaunchOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      into = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--frontend") {
      if (!value(options.frontend)) return false;
      if (options.frontend != "sdl" && options.frontend != "tty" && options.frontend != "headless") {
        error = "unknown front-end '" + options.frontend + "' (sdl, tty or headless)";
        return false;
      }
    } else if (arg == "--keys") {
      if (!value(options.keys)) return false;
    } else if (arg == "--transcript") {
      if (!value(options.transcript)) return false;
    } else if (arg == "--frames") {
      if (!value(options.frames)) return false;
    } else if (arg == "--frames-pbm") {
      options.frames_pbm = true;
    } else if (arg == "--clock") {
      if (!value(options.clock)) return false;
    } else if (arg == "--linger") {
      std::string seconds;
      if (!value(seconds)) return false;
      char* end = nullptr;
      options.linger_seconds = std::strtod(seconds.c_str(), &end);
      if (seconds.empty() || *end != '\0' || !std::isfinite(options.linger_seconds) ||
          options.linger_seconds < 0) {
        error = "--linger needs a number of seconds";
        return false;
      }
    } else if (arg == "--dir") {
      if (!value(options.dir)) return false;
    } else if (arg == "--program-dir") {
      if (!value(options.program_dir)) return false;
    } else if (arg == "--serial") {
      if (!value(options.serial)) return false;
    } else if (arg == "--trace-text") {
      options.trace_text = true;
    } else {
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  if (options.frontend == "headless" && options.keys.empty()) {
    error = "the headless front-end needs --keys FILE (or - for standard input)";
    return false;
  }
  return true;
}

std::unique_ptr<pal::Host> make_host(const LaunchOptions& options, std::string& error) {
  if (options.frontend == "sdl" || (options.frontend.empty() && display_present())) {
    std::string why;
    if (std::unique_ptr<pal::Host> window = make_window_host(why)) return window;
    std::fprintf(stderr, "%s: %s; using the terminal\n", program_invocation_short_name, why.c_str());
  }
  if (options.frontend != "headless") return make_tty_host(error);

  HeadlessOptions headless;
  std::string script;
  if (!read_all(options.keys, script)) {
    error = "cannot read the key script " + options.keys;
    return nullptr;
  }
  headless.script = parse_key_script(script, error);
  if (!error.empty()) return nullptr;
  if (!options.transcript.empty()) {
    headless.transcript = std::fopen(options.transcript.c_str(), "w");
    if (!headless.transcript) {
      error = "cannot write the transcript " + options.transcript;
      return nullptr;
    }
  }
  headless.frames = {options.frames, options.frames_pbm};
  headless.linger_seconds = options.linger_seconds;
  headless.start_ms = HEADLESS_DEFAULT_START_MS;
  return std::make_unique<HeadlessHost>(std::move(headless));
}
