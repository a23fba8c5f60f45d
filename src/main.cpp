// The entry point of crv100, crv95 and crvpc. The build gives each program its machine
// profile; everything else is the same code.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/data_files.h"
#include "app/startup.h"
#include "frontend/options.h"
#include "map/gfx/test_card.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/install_paths.h"
#include "platform/program_exit.h"
#include "platform/profile.h"
#include "platform/serial/nmea_output.h"
#include "platform/serial/receiver_source.h"
#include "platform/serial/source_spec.h"
#include "tracklog/track_log.h"

#ifndef CRV_DATA_FROM_PROGRAM
#define CRV_DATA_FROM_PROGRAM "../share/corvane"
#endif

int main(int argc, char** argv) {
  set_machine(CRV_MACHINE_PROFILE);
  LaunchOptions options;
  std::string error;
  if (!parse_launch_options(argc, argv, options, error)) {
    std::fputs(pal::command_line_error(CRV_PROGRAM_NAME, error).c_str(), stderr);
    return EXIT_USAGE;
  }
  if (options.help) {
    std::fputs(usage_text(CRV_PROGRAM_NAME).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(pal::version_line(CRV_PROGRAM_NAME, std::string(CRV_VERSION) + ", program version " + PROGRAM_VERSION)
                   .c_str(),
               stdout);
    return 0;
  }
  const std::string installed_data = pal::installed_data_dir(CRV_DATA_FROM_PROGRAM);
  const std::string program_dir = pal::choose_program_dir(options.program_dir, installed_data);
  pal::set_program_dir(std::filesystem::absolute(program_dir).string());
  std::string card;
  if (!pal::choose_memory_card(options.dir, installed_data, card_database_files(), card, error)) {
    std::fprintf(stderr, "%s: %s\n", CRV_PROGRAM_NAME, error.c_str());
    return DATA_FILE_FAILURE;
  }
  if (!options.frames.empty()) options.frames = std::filesystem::absolute(options.frames).string();
  std::optional<pal::DosDateTime> clock_start;
  if (!options.clock.empty() && !(clock_start = pal::parse_clock_text(options.clock))) {
    std::fputs(pal::command_line_error(CRV_PROGRAM_NAME, "--clock needs a date and time YYYYMMDDhhmmss").c_str(),
               stderr);
    return EXIT_USAGE;
  }
  // The receiver source comes first: a pseudo-terminal's path is told before the
  // front-end takes over the terminal.
  if (!options.serial.empty()) {
    if (!pal::set_receiver_source(options.serial, error)) {
      std::fprintf(stderr, "%s: %s\n", CRV_PROGRAM_NAME, error.c_str());
      return EXIT_USAGE;
    }
    pal::ReceiverSource* source = pal::uart_source();
    if (pal::names_pty(options.serial))
      std::fprintf(stderr, "%s: receiver pty %s\n", CRV_PROGRAM_NAME, source->name().c_str());
    // A port that cannot be opened is told now; the program still starts, and tries it
    // again whenever reception starts (a receiver plugged in later is heard).
    if (source->opens_at_start() && !source->open())
      std::fprintf(stderr, "%s: receiver %s\n", CRV_PROGRAM_NAME, source->problem().c_str());
  }
  // The NMEA outputs likewise: a pseudo-terminal's path, a device that cannot be opened.
  for (const std::string& spec : options.nmea_out) {
    pal::NmeaOutput* output = pal::add_nmea_output(spec, error);
    if (!output) {
      std::fprintf(stderr, "%s: %s\n", CRV_PROGRAM_NAME, error.c_str());
      return EXIT_USAGE;
    }
    if (pal::names_pty(spec))
      std::fprintf(stderr, "%s: NMEA output pty %s\n", CRV_PROGRAM_NAME, output->name().c_str());
    else if (!output->problem().empty())
      std::fputs(pal::nmea_output_trouble(*output).c_str(), stderr);
  }
  std::unique_ptr<pal::Host> host = make_host(options, error);
  if (!host) {
    std::fprintf(stderr, "%s: %s\n", CRV_PROGRAM_NAME, error.c_str());
    return EXIT_USAGE;
  }
  // Paths on the command line are taken from where the program was started; then the
  // card becomes the working directory.
  if (!card.empty() && ::chdir(card.c_str()) != 0) {
    host->shutdown(EXIT_USAGE);
    std::fprintf(stderr, "%s: cannot use %s as the memory card\n", CRV_PROGRAM_NAME, card.c_str());
    return EXIT_USAGE;
  }
  pal::set_pilot_present(options.frontend != "headless");
  set_track_log_enabled(options.track_log);
  pal::set_host(host.get());
  if (clock_start) pal::clock_start_at(*clock_start);
  if (options.test_card) {
    show_test_card();
    pal::dos_exit(0);
  }
  corvane_main();
}
