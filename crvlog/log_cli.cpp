#include "crvlog/log_cli.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "crvlog/log_csv.h"
#include "crvlog/log_tracks.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/install_paths.h"
#include "tools/log_record_file.h"
#include "tools/reports_totals.h"

#ifndef CRV_VERSION
#define CRV_VERSION "unknown"
#endif
#ifndef CRV_DATA_FROM_PROGRAM
#error "the build names the installed data directory (CRV_DATA_FROM_PROGRAM), as for the programs"
#endif

namespace {

constexpr const char* HELP =
    "Usage: crvlog [--file PATH] [export]\n"
    "       crvlog [--file PATH] totals FROM TO\n"
    "       crvlog [--file PATH] tracks\n"
    "\n"
    "Reads the logbook LOGBOOK.MAP of the memory card the programs use (installed: the\n"
    "card folder $XDG_DATA_HOME/corvane/card; in a build tree: the current directory),\n"
    "or PATH.\n"
    "\n"
    "  export             write the logbook as CSV to standard output: one header row of\n"
    "                     field names, one row per record; dates YYYY-MM-DD, times HH:MM,\n"
    "                     hours and counts as numbers, flags 1 or 0 (the default command)\n"
    "  totals FROM TO     print the Flight Category totals of the records dated FROM to\n"
    "                     TO, both included (YYYY-MM-DD or YYYYMMDD), in the PIC, Copilot\n"
    "                     and Dual columns\n"
    "  tracks             list the entries with the GPX track file each names in its\n"
    "                     remarks, and the files of the TRACKS folder beside the\n"
    "                     logbook that no entry names\n"
    "\n";

constexpr const char* EXIT_HELP =
    "\n"
    "Exit status: 0 done, 1 the logbook cannot be read or the output not written,\n"
    "2 a wrong command line.\n";

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct CommandLine {
  std::string file;  // empty: LOGBOOK.MAP of the memory card
  std::vector<std::string> words;
};

int usage(std::ostream& err, const std::string& problem) {
  err << pal::command_line_error("crvlog", problem);
  return CRVLOG_USAGE;
}

// Opens the logbook for reading, PATH or LOGBOOK.MAP of the programs' memory card, whose
// name goes to `name`; only a regular file is a logbook.
File open_logbook_file(const std::string& path, std::string& name, std::ostream& err) {
  std::string card, error;
  if (path.empty() && !pal::memory_card_folder("", pal::installed_data_dir(CRV_DATA_FROM_PROGRAM), card, error)) {
    err << "crvlog: " << error << "\n";
    return nullptr;
  }
  name = !path.empty() ? path : card.empty() ? LOGBOOK_FILE : pal::file_in_folder(card, LOGBOOK_FILE);
  File file(path.empty() && card.empty() ? pal::dos_fopen(LOGBOOK_FILE, "rb") : std::fopen(name.c_str(), "rb"));
  if (!file) {
    err << "crvlog: cannot open " << name << ": " << std::strerror(errno) << "\n";
    return nullptr;
  }
  struct stat status {};
  if (fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) {
    err << "crvlog: " << name << " is not a logbook file\n";
    return nullptr;
  }
  return file;
}

void tell_partial_record(std::FILE* file, std::ostream& err) {
  const long size = log_file_size(file);
  if (size > 0 && size % LOG_RECORD_SIZE)
    err << "crvlog: the logbook ends with a partial record of " << size % LOG_RECORD_SIZE
        << " bytes; it is not read\n";
}

// A date as YYYY-MM-DD or YYYYMMDD into ccyymmdd (9 bytes); false when it is no date.
bool parse_date(const std::string& text, char* date) {
  std::string digits = text;
  if (text.size() == 10 && text[4] == '-' && text[7] == '-')
    digits = text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2);
  if (digits.size() != 8) return false;
  std::snprintf(date, 9, "%s", digits.c_str());
  return log_date_valid(date);
}

std::string without_trailing_blanks(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

int totals(std::FILE* file, const char* from, const char* to, std::ostream& out) {
  LogTotals columns[TOTALS_COLUMNS];
  const long read = accumulate_totals(file, columns, from, to, "", "", nullptr);
  out << "Flight Category " << iso_date(from) << " to " << iso_date(to) << ", " << read
      << (read == 1 ? " record" : " records") << " read\n";
  // As on the Reports screen, where the heading stands six columns right of the lines.
  out << "      " << REPORT_HEADING << "\n";
  for (int i = 0; i < report_line_count(ReportLines::flight_category); ++i)
    out << without_trailing_blanks(report_line(ReportLines::flight_category, i, columns)) << "\n";
  return CRVLOG_DONE;
}

// The options of crvlog, one row each.
std::vector<pal::CommandOption> option_table(CommandLine& line) {
  return {
      {"file", "PATH", "read PATH instead of LOGBOOK.MAP",
       [&line](const std::string& value, std::string&) { return line.file = value, true; }},
  };
}

std::string help_text() {
  CommandLine unused;
  return std::string(HELP) + pal::options_help(option_table(unused)) + pal::standard_options_help() + EXIT_HELP;
}

}  // namespace

int crvlog_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CommandLine line;
  pal::ParsedCommandLine parsed;
  std::string error;
  if (!pal::parse_command_line("crvlog", args, option_table(line), parsed, error)) return usage(err, error);
  if (parsed.help || parsed.version) {
    out << (parsed.help ? help_text() : pal::version_line("crvlog", CRV_VERSION));
    return CRVLOG_DONE;
  }
  line.words = parsed.operands;
  const std::string command = line.words.empty() ? "export" : line.words[0];
  char from[9] = "", to[9] = "";
  if (command == "export") {
    if (line.words.size() > 1) return usage(err, "export takes no arguments");
  } else if (command == "tracks") {
    if (line.words.size() > 1) return usage(err, "tracks takes no arguments");
  } else if (command == "totals") {
    if (line.words.size() != 3) return usage(err, "totals needs FROM and TO");
    if (!parse_date(line.words[1], from)) return usage(err, "FROM is not a date: " + line.words[1]);
    if (!parse_date(line.words[2], to)) return usage(err, "TO is not a date: " + line.words[2]);
  } else {
    return usage(err, "unknown command '" + command + "' (export, totals or tracks)");
  }

  std::string logbook_name;
  const File file = open_logbook_file(line.file, logbook_name, err);
  if (!file) return CRVLOG_CANNOT_READ;
  tell_partial_record(file.get(), err);
  if (command == "export")
    export_csv(file.get(), out, err);
  else if (command == "tracks")
    list_tracks(file.get(), tracks_dir_beside(logbook_name), out);
  else
    totals(file.get(), from, to, out);
  out.flush();
  if (!out) {
    err << "crvlog: the output could not be written\n";
    return CRVLOG_CANNOT_READ;
  }
  return CRVLOG_DONE;
}
