// The command line shared by the three programs, and the choice of front-end.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/host.h"

struct LaunchOptions {
  std::string frontend;      // "sdl", "tty", "headless" (empty: sdl with a display, else tty)
  std::string keys;          // headless key script: a file, or "-" for standard input
  std::string transcript;    // headless transcript file (empty: standard output)
  std::string frames;        // folder for graphics frames
  bool frames_pbm = false;
  std::string clock;         // YYYYMMDDhhmmss
  double linger_seconds = 60;
  std::string dir;           // the memory card: the working directory
  std::string program_dir;   // C:\CRV\ .
  std::string serial;        // receiver source
  std::vector<std::string> nmea_out;  // where the system's own NMEA sentences go
  bool trace_text = false;
  bool test_card = false;    // show the graphics test card instead of the program
  std::string palette;       // the window's palette (empty: the one it keeps)
  bool track_log = true;     // map sessions in NAV mode write a GPX track (--track-log off)
  bool help = false;
  bool version = false;
};

// Exit statuses of the programs.
constexpr int EXIT_USAGE = pal::EXIT_COMMAND_LINE;

// False with `error` set when the command line is wrong.
bool parse_launch_options(int argc, char** argv, LaunchOptions& options, std::string& error);
std::string usage_text(const char* program);

// The front-end the options ask for; nullptr with `error` set when it cannot start.
std::unique_ptr<pal::Host> make_host(const LaunchOptions& options, std::string& error);
