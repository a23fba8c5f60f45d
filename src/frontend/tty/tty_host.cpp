#include "frontend/tty/tty_host.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "frontend/tty/tty_curses.h"
#include "frontend/tty/tty_draw.h"
#include "frontend/tty/tty_keys.h"
#include "frontend/tty/tty_terminal.h"
#include "platform/clock.h"
#include "platform/idle_sleep.h"
#include "platform/keyboard.h"
#include "platform/service.h"
#include "platform/text_region.h"
#include "platform/text_trace.h"
#include "platform/video.h"

namespace {

// Text drawn into graphics frames, kept for the overlay; the trace's listener is a plain
// function.
tty::TextOverlay traced_text([](int x, int y) { return pal::video_pixel(x, y); });
void note_traced_text(const pal::TextTrace& trace) { traced_text.note(trace); }

class TtyHost final : public pal::Host {
 public:
  TtyHost() { pal::set_text_trace_listener(note_traced_text); }
  ~TtyHost() override {
    pal::set_text_trace_listener(nullptr);
    tty::terminal_restore();
  }

  void pump(bool) override {
    if (!tty::terminal_active() || !input_pacing_.due()) return;
    std::vector<tty::TtyInput> inputs;
    wint_t code = 0;
    for (int kind; (kind = get_wch(&code)) != ERR;) {
      if (kind == KEY_CODE_YES && code == KEY_RESIZE) {
        repaint_ = true;
        continue;
      }
      inputs.push_back({kind == KEY_CODE_YES, static_cast<int>(code)});
    }
    for (const pal::KeyStroke& stroke :
         tty::strokes_for_inputs(inputs, tty::terminal_dynamic_keys()))
      pal::key_stroke(stroke);
  }

  // Sleeps until a key, a resize (its signal ends the wait), the receiver or the pass's
  // wake time.
  void idle() override {
    input_pacing_.slept(pal::sleep_until_woken(pal::idle_wake(), STDIN_FILENO, now_ms()));
  }

  std::int64_t now_ms() override { return pal::host_local_ms(); }
  bool runs_in_real_time() const override { return true; }

  void present() override {
    if (!tty::terminal_active()) return;
    const std::uint64_t generation = pal::video_generation();
    if (drawn_ && !repaint_ && generation == drawn_generation_) return;
    tty::draw_palmtop_screen(repaint_, {tty::terminal_shows_braille(), &traced_text});
    drawn_ = true;
    repaint_ = false;
    drawn_generation_ = generation;
  }

  void shutdown(int) override {
    if (!tty::terminal_active()) return;
    // The alternate screen goes with the terminal; what the program left on its screen
    // (a "missing" message before it ended) stays readable, as on DOS.
    const std::string left = pal::text_left_on_screen();
    tty::terminal_restore();
    std::fputs(left.c_str(), stdout);
    std::fflush(stdout);
  }

 private:
  pal::InputPacing input_pacing_;
  bool drawn_ = false;
  bool repaint_ = false;
  std::uint64_t drawn_generation_ = 0;
};

}  // namespace

std::unique_ptr<pal::Host> make_tty_host(std::string& error) {
  if (!tty::terminal_start(error)) return nullptr;
  return std::make_unique<TtyHost>();
}
