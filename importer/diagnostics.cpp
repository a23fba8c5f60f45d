#include "diagnostics.h"

namespace crvdb {

Diagnostics Diagnostics::held(long print_limit) {
  Diagnostics d(nullptr, print_limit);
  d.holding_ = true;
  return d;
}

void Diagnostics::print(const std::string& text) {
  ++printed_;
  if (holding_) {
    if (printed_ <= print_limit_) held_.push_back({false, text});
    return;
  }
  if (!out_) return;
  if (printed_ <= print_limit_) {
    std::fprintf(out_, "%s\n", text.c_str());
  } else if (printed_ == print_limit_ + 1) {
    std::fprintf(out_, "crvdb: further reports are counted, not shown\n");
  }
}

void Diagnostics::count_unshown(long n) {
  if (n <= 0) return;
  const bool crosses = printed_ <= print_limit_ && printed_ + n > print_limit_;
  printed_ += n;
  if (crosses && out_ && !holding_) std::fprintf(out_, "crvdb: further reports are counted, not shown\n");
}

void Diagnostics::print_error(const std::string& text) {
  if (holding_) held_.push_back({true, text});
  else if (out_) std::fprintf(out_, "crvdb: error: %s\n", text.c_str());
}

void Diagnostics::malformed(const std::string& path, long line, const std::string& what) {
  ++malformed_;
  // Past the limit only the count goes on: no text is made for a line that is not shown.
  if (printed_ >= print_limit_) return count_unshown(1);
  print(path + ":" + std::to_string(line) + ": " + what + " (line skipped)");
}

void Diagnostics::note(const std::string& what) { print("crvdb: " + what); }

void Diagnostics::warning(const std::string& what) {
  if (out_) std::fprintf(out_, "crvdb: warning: %s\n", what.c_str());
}

void Diagnostics::error(const std::string& what) {
  ++errors_;
  print_error(what);
}

void Diagnostics::summary() const {
  if (out_ && malformed_ > 0)
    std::fprintf(out_, "crvdb: %ld malformed input line%s skipped\n", malformed_,
                 malformed_ == 1 ? "" : "s");
}

void Diagnostics::hand_on(Diagnostics& to) const {
  long shown = 0;
  for (const HeldReport& r : held_) {
    if (r.is_error) {
      to.print_error(r.text);
    } else {
      ++shown;
      to.print(r.text);
    }
  }
  to.count_unshown(printed_ - shown);
  to.malformed_ += malformed_;
  to.errors_ += errors_;
}

}  // namespace crvdb
