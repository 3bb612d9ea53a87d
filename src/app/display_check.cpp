/*
 * Judges whether a window would be seen, first from the environment before SDL's video starts,
 * then from the driver SDL chose, and each check returns a reason to refuse or nothing.
 */
#include "app/display_check.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace DisplayCheck {
namespace {
bool Set(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to an empty string counts as not set.
  return v && *v;
}

// A driver named in SDL_VIDEODRIVER was chosen on purpose (tests use "dummy").
bool DriverAskedFor() { return Set("SDL_VIDEODRIVER"); }
}  // namespace

std::optional<std::string> BeforeVideoStarts() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (!DriverAskedFor() && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
    return std::string("no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set)");
#endif
  return std::nullopt;
}

std::optional<std::string> AfterVideoStarted() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return std::string("no video driver could be started");
  // This has to precede the name test, or a run with SDL_VIDEODRIVER=dummy would be refused.
  if (DriverAskedFor()) return std::nullopt;
  if (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
    return std::string("the only video driver that started (\"") + driver + "\") draws nowhere";
  return std::nullopt;
}

std::string Message(const std::string& reason) {
  return "ventricle: cannot open the game window: " + reason + ". Run it with --headless to play without a window.";
}
}  // namespace DisplayCheck
