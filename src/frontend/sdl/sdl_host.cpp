// The window front-end: the palmtop's screen in an SDL2 window and its keyboard from the
// window's keys. Built as a module of its own that the programs load when they start in
// a window, so that a machine without SDL2 still runs them in the terminal.
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <string>

#include "frontend/sdl/palette.h"
#include "frontend/sdl/palmtop_picture.h"
#include "frontend/sdl/sdl_keys.h"
#include "frontend/sdl/sdl_module.h"
#include "frontend/sdl/window_fit.h"
#include "frontend/sdl/window_settings.h"
#include "platform/clock.h"
#include "platform/idle_sleep.h"
#include "platform/keyboard.h"
#include "platform/profile.h"
#include "platform/program_exit.h"
#include "platform/program_title.h"
#include "platform/service.h"
#include "platform/text_region.h"
#include "platform/video.h"
#include "platform/video_layout.h"

namespace {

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
  bool start(const WindowOptions& options, std::string& error) {
    // The palette asked for, else the one the window kept, else the LCD's; what is chosen
    // is kept for the next run.
    settings_path_ = window::window_settings_path();
    const window::WindowSettings kept = window::read_window_settings(settings_path_);
    const std::string& wanted = options.palette.empty() ? kept.palette : options.palette;
    palette_ = std::max(0, window::palette_index(wanted));
    if (!options.palette.empty()) keep_palette();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    int width = 0, height = 0;
    first_window_size(width, height);
    title_generation_ = pal::program_title_generation();
    window_ = SDL_CreateWindow(pal::program_title().c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // The software renderer: scaling a 640 x 200 picture needs no GPU, and it works the
    // same on every display, virtual ones included. Its window surface is the window
    // system's own shared memory, not a texture of an OpenGL driver (a software one would
    // start a thread for each core and wake them all at every present).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      close();
      return false;
    }
    SDL_StartTextInput();
    // The X connection is slept on with the receiver's descriptor; another window system's
    // is waited on through SDL.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11)
      window_system_fd_ = ConnectionNumber(info.info.x11.display);
    return true;
  }

  ~SdlHost() override { close(); }

  void pump(bool) override {
    if (!input_pacing_.due()) return;
    // One read of the window system, then the events it brought.
    SDL_PumpEvents();
    window_system_read_ = true;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      window_system_read_ = false;  // what an event does may have to be sent
      switch (event.type) {
        case SDL_QUIT:
          // As a terminal that hangs up: the program ends at once with 128 + SIGHUP.
          pal::dos_exit(128 + SIGHUP);
        case SDL_WINDOWEVENT: repaint_ = true; break;
        case SDL_KEYDOWN:
          if (event.key.keysym.sym == SDLK_F11) {
            toggle_full_screen();
          } else if (event.key.keysym.sym == SDLK_F12) {
            palette_ = (palette_ + 1) % window::PALETTE_COUNT;
            keep_palette();
            repaint_ = true;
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

  // Sleeps until a window event, a key, the receiver, the pass's wake time or the
  // cursor's next blink.
  void idle() override {
    // What the window has still to send is sent, and what a present's round trip read
    // is taken in, before the connection is slept on.
    if (!window_system_read_) {
      SDL_PumpEvents();
      window_system_read_ = true;
    }
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      input_pacing_.slept(true);
      return;
    }
    const std::int64_t now = now_ms();
    pal::IdleWake wake = pal::idle_wake();
    if (window::cursor_blinks())
      wake.until_ms = std::min<std::int64_t>(wake.until_ms, now + CURSOR_BLINK_MS - SDL_GetTicks() % CURSOR_BLINK_MS);
    if (window_system_fd_ >= 0) {
      const bool window_system_ready = pal::sleep_until_woken(wake, window_system_fd_, now);
      input_pacing_.slept(window_system_ready);
      if (window_system_ready) window_system_read_ = false;
      return;
    }
    // Without the window system's descriptor a receiver's is looked at every tick.
    const std::int64_t wait = wake.receiver_fd >= 0 ? pal::SERVICE_TICK_MS : wake.until_ms - now;
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::clamp<std::int64_t>(wait, 0, 1000)));
    input_pacing_.slept(true);
    window_system_read_ = false;
  }

  std::int64_t now_ms() override { return pal::host_local_ms(); }
  bool runs_in_real_time() const override { return true; }

  void present() override {
    if (!renderer_) return;
    if (pal::program_title_generation() != title_generation_) {
      title_generation_ = pal::program_title_generation();
      SDL_SetWindowTitle(window_, pal::program_title().c_str());
      window_system_read_ = false;
    }
    // The cursor blinks only where there is one: a graphics mode has none.
    const bool cursor_shown = window::cursor_blinks() && (SDL_GetTicks() / CURSOR_BLINK_MS) % 2 == 0;
    const std::uint64_t generation = pal::video_generation();
    if (!repaint_ && generation == drawn_generation_) {
      // Only the blink moved: its cell alone is drawn again.
      if (cursor_shown != drawn_cursor_) draw_cursor_cell(cursor_shown);
      drawn_cursor_ = cursor_shown;
      return;
    }
    draw(cursor_shown);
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
  // The texture of the picture's size, made again when the size changes; false when it
  // cannot be made.
  bool texture_of_size(int width, int height) {
    if (texture_ && texture_width_ == width && texture_height_ == height) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    texture_width_ = width;
    texture_height_ = height;
    return texture_ != nullptr;
  }

  // The eight pixels of each byte value in the palette's colours, leftmost first.
  const std::array<std::array<Uint32, 8>, 256>& byte_colours() {
    if (byte_colours_palette_ != palette_) {
      const window::Palette& palette = window::PALETTES[palette_];
      for (int value = 0; value < 256; ++value)
        for (int bit = 0; bit < 8; ++bit)
          byte_colours_[value][bit] = (value >> (7 - bit)) & 1 ? palette.ink : palette.glass;
      byte_colours_palette_ = palette_;
    }
    return byte_colours_;
  }

  // A graphics frame goes from video memory to the texture a byte (eight pixels) at a time.
  void fill_texture_from_video_memory(void* pixels, int pitch) {
    const pal::VideoGeometry geometry = pal::video_geometry(machine());
    const std::uint8_t* memory = pal::video_memory_bytes();
    const auto& colours = byte_colours();
    for (int y = 0; y < geometry.height; ++y) {
      const std::uint8_t* bytes = memory + pal::video_row_offset(geometry, y);
      auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
      for (int i = 0; i < geometry.bytes_per_row; ++i) std::copy_n(colours[bytes[i]].data(), 8, row + i * 8);
    }
  }

  void fill_texture(const window::PalmtopPicture& picture, void* pixels, int pitch) {
    const window::Palette& palette = window::PALETTES[palette_];
    for (int y = 0; y < picture.height; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
      for (int x = 0; x < picture.width; ++x) row[x] = picture.pixel(x, y) ? palette.ink : palette.glass;
    }
  }

  window::WindowFit current_fit() {
    int output_width = 0, output_height = 0;
    SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
    return window::fit_picture(texture_width_, texture_height_, machine().default_aspect_ratio, output_width,
                               output_height);
  }

  void draw(bool cursor_shown) {
    const bool graphics = pal::video_is_graphics();
    window::PalmtopPicture picture;
    if (graphics) {
      picture.width = machine().gfx_width;
      picture.height = machine().gfx_height;
    } else {
      picture = window::render_text_picture(cursor_shown);
    }
    if (!texture_of_size(picture.width, picture.height)) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    if (graphics)
      fill_texture_from_video_memory(pixels, pitch);
    else
      fill_texture(picture, pixels, pitch);
    SDL_UnlockTexture(texture_);
    show_texture(nullptr);
  }

  // The whole texture on the window's border colour, or its `source` rectangle alone over
  // what the window keeps, at the picture's fit; then presented.
  void show_texture(const SDL_Rect* source) {
    const window::WindowFit fit = current_fit();
    SDL_Rect where{fit.left, fit.top, texture_width_ * fit.scale_x, texture_height_ * fit.scale_y};
    if (source) {
      where = {fit.left + source->x * fit.scale_x, fit.top + source->y * fit.scale_y, source->w * fit.scale_x,
               source->h * fit.scale_y};
    } else {
      const Uint32 border = window::PALETTES[palette_].border;
      SDL_SetRenderDrawColor(renderer_, (border >> 16) & 0xFF, (border >> 8) & 0xFF, border & 0xFF, 0xFF);
      SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, texture_, source, &where);
    SDL_RenderPresent(renderer_);
    window_system_read_ = false;
  }

  // The software renderer draws into the window's own surface, which keeps the rest of
  // the picture: the cursor's cell is copied alone.
  void draw_cursor_cell(bool cursor_shown) {
    int row = 0, col = 0;
    const window::PalmtopPicture cell = window::render_cursor_cell(cursor_shown, row, col);
    const SDL_Rect source{col * window::CELL_PIXELS, row * window::CELL_PIXELS, window::CELL_PIXELS,
                          window::CELL_PIXELS};
    if (!texture_ || source.x + source.w > texture_width_ || source.y + source.h > texture_height_) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &source, &pixels, &pitch) != 0) return;
    fill_texture(cell, pixels, pitch);
    SDL_UnlockTexture(texture_);
    show_texture(&source);
  }

  // The whole display, where the picture is drawn at the largest whole scale that fits.
  // A desktop without a window manager (a bare X server) ignores the full-screen request,
  // so the window is also made to cover the display itself, without its border.
  void toggle_full_screen() {
    repaint_ = true;
    full_screen_ = !full_screen_;
    if (!full_screen_) {
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
      return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect display{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  void keep_palette() {
    window::WindowSettings settings = window::read_window_settings(settings_path_);
    settings.palette = window::PALETTES[palette_].name;
    window::write_window_settings(settings_path_, settings);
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

  bool full_screen_ = false;
  SDL_Rect windowed_{0, 0, 0, 0};  // where the window was before full screen
  std::string settings_path_;
  int palette_ = 0;  // in window::PALETTES
  std::uint64_t title_generation_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0, texture_height_ = 0;
  bool repaint_ = true;
  bool drawn_cursor_ = false;
  int window_system_fd_ = -1;  // the X connection, -1 elsewhere
  pal::InputPacing input_pacing_;
  // Nothing has gone to or come from the window system since its events were last read.
  bool window_system_read_ = false;
  std::array<std::array<Uint32, 8>, 256> byte_colours_{};
  int byte_colours_palette_ = -1;
  std::uint64_t drawn_generation_ = 0;
};

}  // namespace

extern "C" pal::Host* corvane_sdl_host_create(const WindowOptions* options, std::string* error) {
  auto* host = new SdlHost;
  if (host->start(*options, *error)) return host;
  delete host;
  return nullptr;
}
