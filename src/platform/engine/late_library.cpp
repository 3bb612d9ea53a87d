/*
 * Opens a shared library by its stem through SDL's loader, using the file name the platform
 * expects, and looks up its functions.
 */
#include "platform/engine/late_library.h"

#include <SDL.h>

namespace {
std::string FileOf(const std::string& stem) {
#if defined(_WIN32)
  return stem + ".dll";
#elif defined(__APPLE__)
  return "lib" + stem + "-2.0.0.dylib";
#elif defined(__ANDROID__)
  return "lib" + stem + ".so";
#else
  return "lib" + stem + "-2.0.so.0";
#endif
}
}  // namespace

namespace LateLibrary {
void* Load(const std::string& stem, std::string& error) {
  const std::string file = FileOf(stem);
  void* library = SDL_LoadObject(file.c_str());
  // Written only on failure, so text already in error survives a successful load.
  if (!library) error = "cannot load " + file + ": " + SDL_GetError();
  return library;
}

void* Symbol(void* library, const char* name) { return SDL_LoadFunction(library, name); }
}  // namespace LateLibrary
