#include "frontend/headless/headless_host.h"

#include "platform/keyboard.h"
#include "platform/program_exit.h"

namespace {

// The transcript the text trace writes to; the platform's listener is a plain function.
Transcript* traced_transcript = nullptr;

void trace_into_transcript(const pal::TextTrace& trace) {
  if (traced_transcript) traced_transcript->trace(trace);
}

// The linger time in milliseconds, converted without overflow: one longer than any run
// is cut to about 30,000 years, and one that is not a number is none.
std::int64_t linger_ms(double seconds) {
  constexpr double LONGEST_SECONDS = 1e12;
  if (!(seconds > 0)) return 0;
  return static_cast<std::int64_t>((seconds < LONGEST_SECONDS ? seconds : LONGEST_SECONDS) * 1000.0);
}

}  // namespace

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : options_(std::move(options)),
      transcript_(options_.transcript, options_.frames),
      now_ms_(options_.start_ms) {
  if (options_.trace_text) {
    traced_transcript = &transcript_;
    pal::set_text_trace_listener(trace_into_transcript);
  }
}

HeadlessHost::~HeadlessHost() {
  if (traced_transcript == &transcript_) {
    pal::set_text_trace_listener(nullptr);
    traced_transcript = nullptr;
  }
}

void HeadlessHost::pump(bool wants_key) {
  // A wait lets its time pass with the program running: tick by tick while map mode's
  // keyboard handler is hooked or the program waits for the receiver or the clock, in one
  // step while it only sits waiting for a key (nothing else would happen meanwhile).
  if (wait_until_ms_ >= 0) {
    if (now_ms_ < wait_until_ms_) {
      if (wants_key && !pal::keyboard_is_hooked()) now_ms_ = wait_until_ms_;
      return;
    }
    wait_until_ms_ = -1;
  }
  // Snaps run as soon as the program polls; a key is delivered only when the program
  // asks for one and has read the one before.
  while (next_ < options_.script.size()) {
    const ScriptItem& item = options_.script[next_];
    switch (item.kind) {
      case ScriptItem::Kind::snap:
        transcript_.snap();
        ++next_;
        continue;
      case ScriptItem::Kind::wait:
        wait_until_ms_ = now_ms_ + static_cast<std::int64_t>(item.seconds * 1000.0 + 0.5);
        ++next_;
        return;
      case ScriptItem::Kind::key:
        if (!wants_key || pal::bios_key_waiting()) return;
        ++next_;
        pal::key_stroke(item.stroke);
        return;
    }
  }
  if (exhausted_at_ms_ < 0) exhausted_at_ms_ = now_ms_;
  const bool lingered = now_ms_ - exhausted_at_ms_ >= linger_ms(options_.linger_seconds);
  // A hooked keyboard handler takes keys whenever they come, but the program does not wait
  // for one: map mode and the verification screen run on (the receiver's sentences
  // arriving) until the linger time has passed.
  const bool waits_for_key = wants_key && !pal::keyboard_is_hooked() && !pal::bios_key_waiting();
  if (waits_for_key || lingered) pal::dos_exit(SCRIPT_ENDED_STATUS);
}

void HeadlessHost::shutdown(int status) {
  transcript_.end(status);
  if (options_.transcript != stdout) std::fclose(options_.transcript);
}
