#pragma once
// What the play-script driver needs from the running game, given by the app
// (which knows the window, the input and the services). The driver itself
// knows only the engine core.
#include <string>

#include "platform/engine/math.h"

class GameObject;

class DriverHost {
 public:
  virtual ~DriverHost() = default;
  // Where a finger would touch the object, in screen pixels (origin bottom-left).
  virtual bool ScreenPointOf(GameObject* object, Vec2& out, std::string& error) = 0;
  // Empty when the press reached the game; otherwise what took it (a test ad
  // lying over that point, the app covered by a full-screen ad).
  virtual std::string PointerDown(Vec2 screen) = 0;
  virtual void PointerMove(Vec2 screen) = 0;
  virtual void PointerUp() = 0;
  virtual void BackKey() = 0;
  virtual void Focus(bool gained) = 0;
  virtual bool IsTweening(GameObject* object) = 0;
  virtual bool EventLogged(const std::string& name) = 0;
  // The next frame is drawn (offscreen when headless) and written as a PNG.
  virtual void RequestScreenshot(const std::string& path) = 0;
  // After that frame: false with error when it could not be written.
  virtual bool ScreenshotWritten(std::string& error) = 0;
  // Real seconds the coming frame lasts (exactly 1/60 headless).
  virtual float FrameSeconds() = 0;
};
