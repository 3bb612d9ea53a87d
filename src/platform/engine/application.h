#pragma once
// What the game asks of the device: the screen, quitting, web pages, focus.
#include <functional>
#include <string>

enum class ScreenOrientation { Landscape, Portrait };

struct Screen {
  static int width();
  static int height();
  static void SetSize(int width, int height);  // by the window or the headless runner
  static ScreenOrientation orientation() { return width() >= height() ? ScreenOrientation::Landscape : ScreenOrientation::Portrait; }
  static bool fullScreen();
  static void SetFullScreen(bool on);
  // -1 keeps the screen awake (the game never dims while played).
  static int sleepTimeout();
  static void SetSleepTimeout(int seconds);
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
