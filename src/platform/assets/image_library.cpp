#include "platform/assets/image_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

namespace {
#if defined(_WIN32)
constexpr const char* kImageLibrary = "SDL2_image.dll";
#elif defined(__APPLE__)
constexpr const char* kImageLibrary = "libSDL2_image-2.0.0.dylib";
#elif defined(__ANDROID__)
constexpr const char* kImageLibrary = "libSDL2_image.so";
#else
constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";
#endif

struct Calls {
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
    void* object = SDL_LoadObject(kImageLibrary);
    if (!object) {
      failure = std::string("cannot load ") + kImageLibrary + ": " + SDL_GetError();
      return;
    }
    calls.LoadRW = reinterpret_cast<decltype(calls.LoadRW)>(SDL_LoadFunction(object, "IMG_Load_RW"));
    calls.LoadSizedSvgRW = reinterpret_cast<decltype(calls.LoadSizedSvgRW)>(SDL_LoadFunction(object, "IMG_LoadSizedSVG_RW"));
    if (!calls.LoadRW || !calls.LoadSizedSvgRW)
      failure = std::string(kImageLibrary) + " has no " + (calls.LoadRW ? "IMG_LoadSizedSVG_RW" : "IMG_Load_RW");
  });
  if (failure.empty()) return &calls;
  error = failure;
  return nullptr;
}
}  // namespace

namespace ImageLibrary {
SDL_Surface* Load(SDL_RWops* rw, std::string& error) {
  const Calls* img = Get(error);
  if (!img) {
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
