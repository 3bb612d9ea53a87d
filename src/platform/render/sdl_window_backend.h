#pragma once
// The game's window: resizable, 1280x720 unless asked otherwise, drawn with
// the GPU when there is one and in step with the display.
#include <string>

#include "platform/render/render_backend.h"

struct SDL_Window;

class SdlWindowBackend : public RenderBackend {
 public:
  // Starts SDL's video and events for the window; false when they cannot start.
  static bool StartVideo();
  // Opens the window (SDL's video must be initialised); ok() tells whether it worked.
  explicit SdlWindowBackend(const std::string& title, int width = 1280, int height = 720);
  ~SdlWindowBackend() override;

  bool ok() const { return window_ && renderer(); }
  // The drawable size in pixels (larger than the window's on high-density screens).
  int width() const override;
  int height() const override;
  bool presentsEveryFrame() const override { return true; }
  bool ReadPixels(Pixels& out, std::string& error) override;

  void ToggleFullScreen();
  bool fullScreen() const { return fullScreen_; }
  SDL_Window* window() const { return window_; }
  void Present() override;

 private:
  SDL_Window* window_ = nullptr;
  bool fullScreen_ = false;
  bool shown_ = false;  // the first frame has been presented
};
