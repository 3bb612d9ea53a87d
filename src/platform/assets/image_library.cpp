/*
 * Decodes bitmaps and rasterises SVGs through SDL_image functions looked up at run time. Both
 * entry points first call Get, which loads the library on the first call and gives back the same
 * function table, or the same failure, from then on.
 */
#include "platform/assets/image_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

#include "platform/engine/late_library.h"

namespace {
constexpr const char* kImageLibrary = "SDL2_image";

struct Calls {
  // decltype takes the signatures from SDL_image's header without calling the functions or needing
  // them at link time.
  decltype(&IMG_Load_RW) LoadRW = nullptr;
  decltype(&IMG_LoadSizedSVG_RW) LoadSizedSvgRW = nullptr;
};

// Loaded once per process (from whichever thread asks first) and kept; null
// with the reason when it cannot be.
const Calls* Get(std::string& error) {
  static std::once_flag once;
  static Calls calls;
  static std::string failure;
  std::call_once(once, [] {
    void* object = LateLibrary::Load(kImageLibrary, failure);
    if (!object) return;
    LateLibrary::Find(object, kImageLibrary, "IMG_Load_RW", calls.LoadRW, failure);
    LateLibrary::Find(object, kImageLibrary, "IMG_LoadSizedSVG_RW", calls.LoadSizedSvgRW, failure);
  });
  // Any failure text is kept for the process: later calls get the same reason and loading is not
  // tried again.
  if (failure.empty()) return &calls;
  error = failure;
  return nullptr;
}
}  // namespace

namespace ImageLibrary {
SDL_Surface* Load(SDL_RWops* rw, std::string& error) {
  const Calls* img = Get(error);
  if (!img) {
    // The caller gives rw away in either case, so it is closed here when there is no decoder to
    // close it.
    if (rw) SDL_RWclose(rw);
    return nullptr;
  }
  SDL_Surface* loaded = rw ? img->LoadRW(rw, 1) : nullptr;
  if (!loaded) error = IMG_GetError();
  return loaded;
}

SDL_Surface* LoadSizedSvg(SDL_RWops* rw, int width, int height, std::string& error) {
  const Calls* img = Get(error);
  if (!img) return nullptr;
  SDL_Surface* made = rw ? img->LoadSizedSvgRW(rw, width, height) : nullptr;
  if (!made) error = IMG_GetError();
  return made;
}
}  // namespace ImageLibrary
