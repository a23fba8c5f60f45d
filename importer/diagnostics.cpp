#include "diagnostics.h"

namespace crvdb {

void Diagnostics::print(const std::string& text) {
  if (!out_) return;
  ++printed_;
  if (printed_ <= print_limit_) {
    std::fprintf(out_, "%s\n", text.c_str());
  } else if (printed_ == print_limit_ + 1) {
    std::fprintf(out_, "crvdb: further reports are counted, not shown\n");
  }
}

void Diagnostics::malformed(const std::string& path, long line, const std::string& what) {
  ++malformed_;
  // Past the limit only the count goes on: no text is made for a line that is not shown.
  if (printed_ > print_limit_) return;
  print(path + ":" + std::to_string(line) + ": " + what + " (line skipped)");
}

void Diagnostics::note(const std::string& what) { print("crvdb: " + what); }

void Diagnostics::error(const std::string& what) {
  ++errors_;
  if (out_) std::fprintf(out_, "crvdb: error: %s\n", what.c_str());
}

void Diagnostics::summary() const {
  if (out_ && malformed_ > 0)
    std::fprintf(out_, "crvdb: %ld malformed input line%s skipped\n", malformed_,
                 malformed_ == 1 ? "" : "s");
}

}  // namespace crvdb
