#include "platform/engine/data_dir.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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
  if (path.empty()) {
    Log::Error("data directory: the path is empty");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) {
    Log::Error("data directory " + path + ": " + ec.message());
    return false;
  }
  if (!std::filesystem::is_directory(path, ec)) {
    Log::Error("data directory " + path + ": not a directory");
    return false;
  }
  // The store, the log and the service files all need to write here: a folder
  // that takes no files (read-only, or a system folder such as /proc) is refused
  // now rather than leaving the game to play on with nothing saved.
  const std::string probe = path + "/.ventricle-write-check-" + std::to_string(getpid());
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  const int error = errno;
  bool wrote = fd >= 0 && write(fd, "x", 1) == 1;
  if (fd >= 0) {
    wrote = close(fd) == 0 && wrote;
    unlink(probe.c_str());
  }
  if (!wrote) {
    Log::Error("data directory " + path + ": files cannot be written there (" +
               std::strerror(fd >= 0 ? EIO : error) + ")");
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
