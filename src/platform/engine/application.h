#pragma once
// What the game asks of the device: the screen, quitting, web pages, focus.
#include <functional>
#include <string>
#include <vector>

enum class ScreenOrientation { Landscape, Portrait };

// A rectangle of screen pixels, origin at the lower left.
struct ScreenArea {
  float x = 0, y = 0, width = 0, height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
};

struct Screen {
  static int width();
  static int height();
  static void SetSize(int width, int height);  // by the window or the headless runner
  // Width over height, as every camera's view is shaped.
  static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
  static ScreenOrientation orientation() { return width() >= height() ? ScreenOrientation::Landscape : ScreenOrientation::Portrait; }
  static bool fullScreen();
  static void SetFullScreen(bool on);
  // -1 keeps the screen awake (the game never dims while played).
  static int sleepTimeout();
  static void SetSleepTimeout(int seconds);
  // The parts of the screen that the device draws over the app (banner ads
  // lie in their own window above it); the game keeps its controls out.
  static const std::vector<ScreenArea>& coveredAreas();
  static void SetCoveredAreas(std::vector<ScreenArea> areas);
};

struct Application {
  static void Quit();
  static bool quitRequested();
  // Opens a web address in the system browser (the app sets how).
  static void OpenURL(const std::string& url);
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
  static bool isFocused();
  static void SetFocused(bool focused);
  static bool isHeadless();
  static void SetHeadless(bool headless);
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool on);
};
