// The importer's reports: malformed input lines (file and line number, then skipped) and
// notes on what a build left out. Lines go to one stream as they happen; after many of
// one build only the count goes on, so a badly broken file cannot flood the terminal.
#pragma once
#include <cstdio>
#include <string>

namespace crvdb {

class Diagnostics {
 public:
  explicit Diagnostics(std::FILE* out = stderr, long print_limit = 100)
      : out_(out), print_limit_(print_limit) {}

  // A line of an input file that was skipped.
  void malformed(const std::string& path, long line, const std::string& what);
  // Something left out or changed that is not a fault of one line.
  void note(const std::string& what);
  // A failure that stops the build; always printed.
  void error(const std::string& what);

  long malformed_count() const { return malformed_; }
  long error_count() const { return errors_; }
  // "N malformed input lines skipped" when there were any, for the end of a build.
  void summary() const;

 private:
  void print(const std::string& text);

  std::FILE* out_;
  long print_limit_;
  long printed_ = 0;
  long malformed_ = 0;
  long errors_ = 0;
};

}  // namespace crvdb
