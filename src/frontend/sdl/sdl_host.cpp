// The window front-end: the palmtop's screen in an SDL2 window and its keyboard from the
// window's keys. Built as a module of its own that the programs load when they start in
// a window, so that a machine without SDL2 still runs them in the terminal.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "frontend/sdl/palmtop_picture.h"
#include "frontend/sdl/sdl_keys.h"
#include "frontend/sdl/sdl_module.h"
#include "frontend/sdl/window_fit.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/profile.h"
#include "platform/program_exit.h"
#include "platform/service.h"
#include "platform/text_region.h"
#include "platform/video.h"

namespace {

using window::BORDER_ARGB;
constexpr Uint32 CURSOR_BLINK_MS = 266;  // the BIOS cursor's rate, about 1.9 Hz

// The first window size: the largest whole scale of the graphics screen that fills at
// most three quarters of the desktop.
void first_window_size(int& width, int& height) {
  SDL_Rect usable{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &usable);
  const MachineProfile& profile = machine();
  for (int scale = 1;; ++scale) {
    int next_width = 0, next_height = 0;
    window::window_size_for(profile.gfx_width, profile.gfx_height, profile.default_aspect_ratio,
                            scale, next_width, next_height);
    if (scale > 1 && (next_width * 4 > usable.w * 3 || next_height * 4 > usable.h * 3)) return;
    width = next_width;
    height = next_height;
  }
}

class SdlHost final : public pal::Host {
 public:
  bool start(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    int width = 0, height = 0;
    first_window_size(width, height);
    const std::string title = std::string("CORVANE ") + machine().program;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // The software renderer: scaling a 640 x 200 picture needs no GPU, and it works the
    // same on every display, virtual ones included.
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      close();
      return false;
    }
    SDL_StartTextInput();
    return true;
  }

  ~SdlHost() override { close(); }

  void pump(bool) override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          // As a terminal that hangs up: the program ends at once with 128 + SIGHUP.
          pal::dos_exit(128 + SIGHUP);
        case SDL_WINDOWEVENT: repaint_ = true; break;
        case SDL_KEYDOWN:
          if (event.key.keysym.sym == SDLK_F11) {
            toggle_full_screen();
          } else if (const auto stroke =
                         window::stroke_for_sdl_key(event.key.keysym.sym, event.key.keysym.mod)) {
            pal::key_stroke(*stroke);
          }
          break;
        case SDL_TEXTINPUT:
          for (const pal::KeyStroke& stroke : window::strokes_for_text(event.text.text))
            pal::key_stroke(stroke);
          break;
        default: break;
      }
    }
  }

  void idle() override { SDL_WaitEventTimeout(nullptr, pal::SERVICE_TICK_MS); }

  std::int64_t now_ms() override { return pal::host_local_ms(); }

  void present() override {
    if (!renderer_) return;
    const bool cursor_shown = (SDL_GetTicks() / CURSOR_BLINK_MS) % 2 == 0;
    const std::uint64_t generation = pal::video_generation();
    if (!repaint_ && generation == drawn_generation_ && cursor_shown == drawn_cursor_) return;
    draw(window::render_palmtop_picture(cursor_shown));
    repaint_ = false;
    drawn_generation_ = generation;
    drawn_cursor_ = cursor_shown;
  }

  // What the program left on its text screen (a missing data file's message) stays
  // readable in the terminal that started it, as it does after the terminal front-end.
  void shutdown(int status) override {
    close();
    if (status != 0) std::fputs(pal::text_left_on_screen().c_str(), stdout);
  }

 private:
  void draw(const window::PalmtopPicture& picture) {
    if (!texture_ || texture_width_ != picture.width || texture_height_ != picture.height) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   picture.width, picture.height);
      texture_width_ = picture.width;
      texture_height_ = picture.height;
      if (!texture_) return;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < picture.height; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
      for (int x = 0; x < picture.width; ++x) row[x] = picture.pixel(x, y) ? window::INK_ARGB : window::GLASS_ARGB;
    }
    SDL_UnlockTexture(texture_);
    int output_width = 0, output_height = 0;
    SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
    const window::WindowFit fit = window::fit_picture(
        picture.width, picture.height, machine().default_aspect_ratio, output_width, output_height);
    SDL_SetRenderDrawColor(renderer_, (BORDER_ARGB >> 16) & 0xFF, (BORDER_ARGB >> 8) & 0xFF, BORDER_ARGB & 0xFF, 0xFF);
    SDL_RenderClear(renderer_);
    const SDL_Rect where{fit.left, fit.top, picture.width * fit.scale_x, picture.height * fit.scale_y};
    SDL_RenderCopy(renderer_, texture_, nullptr, &where);
    SDL_RenderPresent(renderer_);
  }

  void toggle_full_screen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    repaint_ = true;
  }

  void close() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || renderer_) SDL_Quit();
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0, texture_height_ = 0;
  bool repaint_ = true;
  bool drawn_cursor_ = false;
  std::uint64_t drawn_generation_ = 0;
};

}  // namespace

extern "C" pal::Host* corvane_sdl_host_create(std::string* error) {
  auto* host = new SdlHost;
  if (host->start(*error)) return host;
  delete host;
  return nullptr;
}
