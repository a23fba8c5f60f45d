// The importer's reports: malformed input lines (file and line number, then skipped) and
// notes on what a build left out. Lines go to one stream as they happen; after many of
// one build only the count goes on, so a badly broken file cannot flood the terminal.
// An input read on a thread of its own reports into a held Diagnostics, handed on to the
// build's own in input order once it is read, so the reports come out as if the inputs
// had been read one after another.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace crvdb {

class Diagnostics {
 public:
  explicit Diagnostics(std::FILE* out = stderr, long print_limit = 100)
      : out_(out), print_limit_(print_limit) {}

  // Reports kept, not printed, until hand_on(); as many as the print limit lets through.
  static Diagnostics held(long print_limit = 100);

  // A line of an input file that was skipped.
  void malformed(const std::string& path, long line, const std::string& what);
  // Something left out or changed that is not a fault of one line.
  void note(const std::string& what);
  // Something missing that the build goes on without; always printed.
  void warning(const std::string& what);
  // A failure that stops the build; always printed.
  void error(const std::string& what);

  long malformed_count() const { return malformed_; }
  long error_count() const { return errors_; }
  // "N malformed input lines skipped" when there were any, for the end of a build.
  void summary() const;

  // Gives the held reports and counts to `to`, as if they had been made there.
  void hand_on(Diagnostics& to) const;

 private:
  struct HeldReport {
    bool is_error;
    std::string text;
  };

  void print(const std::string& text);
  void print_error(const std::string& text);
  // Counts `n` reports past the limit that are not shown.
  void count_unshown(long n);

  std::FILE* out_;
  long print_limit_;
  long printed_ = 0;
  long malformed_ = 0;
  long errors_ = 0;
  bool holding_ = false;
  std::vector<HeldReport> held_;
};

}  // namespace crvdb
