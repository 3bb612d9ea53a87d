#pragma once
// Shared libraries the game loads when it first needs them rather than with
// the program: their chains of libraries (codecs, decoders) would otherwise
// be loaded and bound before the first frame of every run. A library loaded
// this way is kept for the rest of the process.
#include <string>

namespace LateLibrary {
// The library `stem` names as it names itself, e.g. "SDL2_mixer" (the file
// libSDL2_mixer-2.0.so.0 on Linux, libSDL2_mixer.so on Android); null with
// the reason when it cannot be loaded.
void* Load(const std::string& stem, std::string& error);

void* Symbol(void* library, const char* name);

// The named call of a loaded library into `out`; false, and the reason if
// none was given yet, when the library has no such call.
template <class F>
bool Find(void* library, const std::string& stem, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(Symbol(library, name));
  if (!out && error.empty()) error = stem + " has no " + name;
  return out != nullptr;
}
}  // namespace LateLibrary
