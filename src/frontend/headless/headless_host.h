// The headless front-end: keys from a script, screens to a transcript, virtual time.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "frontend/headless/key_script.h"
#include "frontend/headless/transcript.h"
#include "platform/host.h"
#include "platform/service.h"

// The status of a run that ended because its script did.
constexpr int SCRIPT_ENDED_STATUS = 3;

struct HeadlessOptions {
  std::vector<ScriptItem> script;
  std::FILE* transcript = stdout;
  FrameOutput frames;
  double linger_seconds = 60;
  std::int64_t start_ms = 0;  // virtual time at start
  bool trace_text = false;    // text drawn into graphics frames goes to the transcript
};

class HeadlessHost : public pal::Host {
 public:
  explicit HeadlessHost(HeadlessOptions options);
  ~HeadlessHost() override;

  void pump(bool wants_key) override;
  void idle() override { now_ms_ += pal::SERVICE_TICK_MS; }
  std::int64_t now_ms() override { return now_ms_; }
  void present() override {}
  void shutdown(int status) override;

 private:
  HeadlessOptions options_;
  Transcript transcript_;
  std::size_t next_ = 0;
  std::int64_t now_ms_;
  std::int64_t exhausted_at_ms_ = -1;
  std::int64_t wait_until_ms_ = -1;  // a {wait N} is passing until then
};

