#include "frontend/window_loader.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "frontend/sdl/sdl_module.h"

#ifndef CRV_MODULE_FROM_PROGRAM
#define CRV_MODULE_FROM_PROGRAM "../lib/corvane"
#endif

namespace {

// Beside the running program (the build tree), then the installed module folder, which
// lies at the same place from the programs' folder wherever the tree is unpacked.
std::vector<std::string> module_candidates() {
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) return {};
  const std::filesystem::path folder = program.parent_path();
  return {(folder / SDL_MODULE_FILE).string(),
          (folder / CRV_MODULE_FROM_PROGRAM / SDL_MODULE_FILE).lexically_normal().string()};
}

}  // namespace

bool display_present() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

std::unique_ptr<pal::Host> make_window_host(const WindowOptions& options, std::string& error) {
  if (!display_present()) {
    error = "no window (no display: DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
  void* module = nullptr;
  std::string why = "the window module " + std::string(SDL_MODULE_FILE) + " is not installed";
  for (const std::string& path : module_candidates()) {
    std::error_code failed;
    if (!std::filesystem::exists(path, failed)) continue;
    // The module stays loaded for the whole run: the host's code lives in it.
    module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module) break;
    why = dlerror();  // SDL2 itself missing shows here
  }
  if (!module) {
    error = "no window (" + why + ")";
    return nullptr;
  }
  auto create = reinterpret_cast<SdlHostCreate>(dlsym(module, SDL_HOST_CREATE_SYMBOL));
  if (!create) {
    error = "no window (the window module is damaged)";
    return nullptr;
  }
  std::string reason;
  std::unique_ptr<pal::Host> host(create(&options, &reason));
  if (!host) error = "no window (" + reason + ")";
  return host;
}
