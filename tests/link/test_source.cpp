#include "link/test_source.h"

#include <algorithm>
#include <cstdio>

#include "frontend/headless/key_script.h"

#include "link/nav_fix.h"
#include "platform/uart.h"

StreamSource::StreamSource(std::string stream, bool repeat, std::size_t drop_after, Counters* counters)
    : stream_(std::move(stream)), repeat_(repeat), drop_after_(drop_after), counters_(counters) {}

bool StreamSource::open() {
  if (counters_) ++counters_->opens;
  open_ = !stream_.empty();
  problem_ = open_ ? "" : "stream: empty";
  started_ = false;
  sent_ = 0;
  return open_;
}

void StreamSource::start_reception(std::int64_t now_ms) {
  if (started_) {
    // What came while nobody listened: lost on a live line, else kept simple: resumes.
    if (live) sent_ = std::max(sent_, due(now_ms));
    return;
  }
  started_ = true;
  start_ms_ = now_ms;
}

std::size_t StreamSource::due(std::int64_t now_ms) const {
  const auto at_line_speed = static_cast<std::size_t>((now_ms - start_ms_) * bytes_per_second_ / 1000);
  return at_line_speed / burst * burst;
}

std::size_t StreamSource::read(std::int64_t now_ms, pal::ReceivedByte* out, std::size_t max) {
  if (!open_ || !started_) return 0;
  const std::size_t due_now = due(now_ms);
  std::size_t n = 0;
  while (sent_ < due_now && n < max) {
    if (!dropped_once_ && sent_ >= drop_after_) {
      dropped_once_ = true;
      open_ = false;
      problem_ = "stream: line dropped";
      break;
    }
    if (!repeat_ && sent_ >= stream_.size()) {
      open_ = false;
      break;
    }
    const auto value = static_cast<std::uint8_t>(stream_[sent_ % stream_.size()]);
    const std::uint8_t errors = sent_ == error_at ? error_bits : 0;
    out[n++] = {value, errors};
    ++sent_;
  }
  if (counters_) counters_->delivered += n;
  return n;
}

StreamSource& use_stream(const std::string& stream, bool repeat, std::size_t drop_after,
                         StreamSource::Counters* counters) {
  auto source = std::make_unique<StreamSource>(stream, repeat, drop_after, counters);
  StreamSource& ref = *source;
  pal::uart_set_source(std::move(source));
  return ref;
}

void DeadlineHost::type_after(std::int64_t after_ms, const std::string& script) {
  std::string error;
  for (const ScriptItem& item : parse_key_script(script, error))
    if (item.kind == ScriptItem::Kind::key) timed_.push_back({now_ms() + after_ms, item.stroke});
}

void DeadlineHost::pump(bool wants_key) {
  if (deadline_ >= 0 && now_ms() >= deadline_) abort_request = true;
  if (!timed_.empty()) {
    if (timed_.front().at_ms <= now_ms() && !pal::bios_key_waiting()) {
      pal::key_stroke(timed_.front().stroke);
      timed_.erase(timed_.begin());
    }
    return;
  }
  // Waits with the keyboard hooked ask for keys all the time; none left is no key.
  if (keys_left() > 0) TestHost::pump(wants_key);
}

std::string nmea(const std::string& body, const char* line_end) {
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X", sum);
  return "$" + body + tail + line_end;
}

std::string without_checksum(const std::string& line) {
  const std::size_t star = line.find('*');
  return line.substr(0, star) + line.substr(star + 3);
}
