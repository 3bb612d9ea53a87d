#include "platform/engine/data_dir.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/log.h"

namespace {
std::string& Current() {
  static std::string path;
  return path;
}
}  // namespace

namespace DataDir {
std::string Default() {
#if defined(__ANDROID__) || defined(_WIN32) || defined(__APPLE__)
  // The platform's own place for an application's files.
  if (char* pref = SDL_GetPrefPath("Ventricle", "ventricle")) {
    std::string path(pref);
    SDL_free(pref);
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
  }
#endif
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ventricle";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ventricle";
  return "ventricle-data";
}

bool Set(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) {
    Log::Error("data directory " + path + ": " + ec.message());
    return false;
  }
  Current() = path;
  return true;
}

const std::string& Path() {
  if (Current().empty()) Set(Default());
  return Current();
}

std::string File(const std::string& name) { return Path() + "/" + name; }
}  // namespace DataDir
