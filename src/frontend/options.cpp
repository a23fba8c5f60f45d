#include "frontend/options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "frontend/headless/headless_host.h"
#include "frontend/tty/tty_host.h"
#include "frontend/sdl/palette.h"
#include "frontend/window_loader.h"
#include "platform/command_line.h"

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

namespace {

// The front-ends --frontend names.
constexpr const char* FRONTENDS[] = {"sdl", "tty", "headless"};

pal::CommandOption text_option(const char* name, const char* value_name, const char* help, std::string& into) {
  return {name, value_name, help, [&into](const std::string& value, std::string&) {
            into = value;
            return true;
          }};
}

pal::CommandOption flag_option(const char* name, const char* help, bool& into) {
  return {name, nullptr, help, [&into](const std::string&, std::string&) { return into = true; }};
}

bool take_frontend(const std::string& value, std::string& into, std::string& error) {
  std::string names;
  for (const char* name : FRONTENDS) {
    if (value == name) return into = value, true;
    names += (names.empty() ? "" : ", ") + std::string(name);
  }
  error = "unknown front-end '" + value + "' (" + names + ")";
  return false;
}

bool take_palette(const std::string& value, std::string& into, std::string& error) {
  if (window::palette_index(value) < 0) {
    error = "--palette needs day, night or red";
    return false;
  }
  into = value;
  return true;
}

bool take_seconds(const std::string& value, double& into, std::string& error) {
  char* end = nullptr;
  into = std::strtod(value.c_str(), &end);
  if (value.empty() || *end != '\0' || !std::isfinite(into) || into < 0) {
    error = "--linger needs a number of seconds";
    return false;
  }
  return true;
}

bool take_track_log(const std::string& value, bool& into, std::string& error) {
  if (value == "on" || value == "off") return into = value == "on", true;
  error = "--track-log is on or off";
  return false;
}

// The options of the program and of every front-end, one row each.
std::vector<pal::CommandOption> program_option_table(LaunchOptions& o) {
  return {
      {"frontend", "sdl|tty|headless",
       "how the palmtop screen is shown: in a window (the default\n"
       "where there is a display), in this terminal, or headless",
       [&o](const std::string& v, std::string& e) { return take_frontend(v, o.frontend, e); }},
      text_option("dir", "DIR", "use DIR as the memory card (the working directory)", o.dir),
      text_option("program-dir", "DIR",
                  "use DIR as the program directory C:\\CRV\\\n"
                  "(default: $CRV_PROGRAM_DIR, else the installed data directory)",
                  o.program_dir),
      text_option("clock", "YYYYMMDDhhmmss", "start the program's clock at this date and time", o.clock),
      text_option("serial", "SPEC",
                  "receiver source: DEVICE[@BPS], pty[:LINK], file:PATH,\n"
                  "tcp:HOST:PORT, gpsd[:HOST[:PORT]], udp:[ADDR:]PORT",
                  o.serial),
      {"palette", "day|night|red",
       "the window's colours: the LCD by day, dim light on dark,\n"
       "or red for night vision (F12 in the window changes them;\n"
       "the window keeps the last)",
       [&o](const std::string& v, std::string& e) { return take_palette(v, o.palette, e); }},
      {"nmea-out", "SPEC",
       "write NMEA sentences (RMC GGA, RMB APB XTE of the active leg)\n"
       "each cycle to DEVICE[@BPS], pty[:LINK] or udp:HOST:PORT;\n"
       "may be given more than once",
       [&o](const std::string& v, std::string&) {
         o.nmea_out.push_back(v);
         return true;
       }},
      flag_option("test-card", "show the graphics test card instead of the program;\nany key ends it",
                  o.test_card),
      {"track-log", "on|off",
       "write each map session in NAV mode as a GPX track to the\n"
       "card's TRACKS folder (default on)",
       [&o](const std::string& v, std::string& e) { return take_track_log(v, o.track_log, e); }},
  };
}

std::vector<pal::CommandOption> headless_option_table(LaunchOptions& o) {
  return {
      text_option("keys", "FILE|-",
                  "key script: characters as typed, {Enter} {Esc} {F1} ...,\n"
                  "{wait N} lets N seconds pass, {snap} records the screen",
                  o.keys),
      text_option("transcript", "FILE", "where snaps go (default standard output)", o.transcript),
      text_option("frames", "DIR", "write graphics frames as DIR/frame-NNNN.png", o.frames),
      flag_option("frames-pbm", "also write each frame as .pbm", o.frames_pbm),
      {"linger", "SECONDS", "after the script ends, run on at most this long (default 60)",
       [&o](const std::string& v, std::string& e) { return take_seconds(v, o.linger_seconds, e); }},
      flag_option("trace-text", "record text drawn into graphics frames", o.trace_text),
  };
}

}  // namespace

std::string usage_text(const char* program) {
  LaunchOptions unused;
  return std::string("Usage: ") + program + " [OPTION]...\n" +
         "CORVANE moving-map navigator and flight planner.\n\n" +
         pal::options_help(program_option_table(unused)) + pal::standard_options_help() +
         "\nHeadless front-end (for scripts and tests):\n" + pal::options_help(headless_option_table(unused)) +
         "\nExit status: 0 normal end, 1 fatal error or missing/corrupt data file,\n"
         "2 command-line error, 3 headless key script ended.\n";
}

bool parse_launch_options(int argc, char** argv, LaunchOptions& options, std::string& error) {
  std::vector<pal::CommandOption> table = program_option_table(options);
  for (pal::CommandOption& row : headless_option_table(options)) table.push_back(std::move(row));
  pal::ParsedCommandLine parsed;
  if (!pal::parse_command_line(argc, argv, table, parsed, error)) return false;
  options.help = parsed.help;
  options.version = parsed.version;
  if (!parsed.operands.empty()) {
    error = "unexpected argument '" + parsed.operands.front() + "'";
    return false;
  }
  if (options.frontend == "headless" && options.keys.empty() && !options.help && !options.version) {
    error = "the headless front-end needs --keys FILE (or - for standard input)";
    return false;
  }
  return true;
}

std::unique_ptr<pal::Host> make_host(const LaunchOptions& options, std::string& error) {
  if (options.frontend == "sdl" || (options.frontend.empty() && display_present())) {
    std::string why;
    if (std::unique_ptr<pal::Host> window = make_window_host({options.palette}, why)) return window;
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
  // A frames folder that does not exist yet is made, as a pilot scripting pictures expects.
  std::error_code made;
  if (!options.frames.empty() && !std::filesystem::is_directory(options.frames) &&
      !std::filesystem::create_directories(options.frames, made)) {
    error = "cannot make the frames folder " + options.frames;
    return nullptr;
  }
  headless.frames = {options.frames, options.frames_pbm};
  headless.linger_seconds = options.linger_seconds;
  headless.trace_text = options.trace_text;
  headless.start_ms = pal::VIRTUAL_START_MS;
  return std::make_unique<HeadlessHost>(std::move(headless));
}
