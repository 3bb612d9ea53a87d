/*
 * Keeps one set of device settings for the whole process, which the static calls of Screen and
 * Application read and write. The setters here only record a value. Quitting is the exception: it
 * is kept by the current world, so Quit and quitRequested both go there.
 */
#include "platform/engine/application.h"

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace {
struct DeviceState {
  int width = 1920, height = 1080;
  bool fullScreen = false;
  int sleepTimeout = -2;
  bool focused = true;
  bool headless = true;
  bool multiTouch = true;
  std::function<void(const std::string&)> opener;
  std::vector<ScreenArea> covered;
};
// Built on the first call, so it is ready even for code that runs during static initialisation.
DeviceState& Device() {
  static DeviceState state;
  return state;
}
}  // namespace

int Screen::width() { return Device().width; }
int Screen::height() { return Device().height; }
// Sizes below 1 become 1, which keeps aspect() from dividing by zero: SetSize(800, 0) stores 800
// by 1.
void Screen::SetSize(int w, int h) { Device().width = w > 0 ? w : 1; Device().height = h > 0 ? h : 1; }
bool Screen::fullScreen() { return Device().fullScreen; }
void Screen::SetFullScreen(bool on) { Device().fullScreen = on; }
int Screen::sleepTimeout() { return Device().sleepTimeout; }
void Screen::SetSleepTimeout(int s) { Device().sleepTimeout = s; }
const std::vector<ScreenArea>& Screen::coveredAreas() { return Device().covered; }
void Screen::SetCoveredAreas(std::vector<ScreenArea> areas) { Device().covered = std::move(areas); }

void Application::Quit() {
  Log::Info("Application: quit requested");
  if (World* w = World::CurrentOrNull()) w->RequestQuit();
}
// With no current world the answer is false, even just after a Quit.
bool Application::quitRequested() { return World::CurrentOrNull() && World::CurrentOrNull()->quitRequested(); }

void Application::OpenURL(const std::string& url) {
  // Until an opener is set, the address is only logged.
  if (Device().opener) Device().opener(url);
  else Log::Info("Application: would open " + url);
}
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { Device().opener = std::move(opener); }
bool Application::isFocused() { return Device().focused; }
void Application::SetFocused(bool f) { Device().focused = f; }
bool Application::isHeadless() { return Device().headless; }
void Application::SetHeadless(bool h) { Device().headless = h; }
bool Application::multiTouchEnabled() { return Device().multiTouch; }
void Application::SetMultiTouchEnabled(bool on) { Device().multiTouch = on; }
