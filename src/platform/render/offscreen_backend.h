#pragma once
// Drawing into a picture in memory with SDL's software renderer: headless
// runs, screenshots and benchmarks, with no window and no video device.
#include "platform/render/render_backend.h"

struct SDL_Surface;

class OffscreenBackend : public RenderBackend {
 public:
  OffscreenBackend(int width, int height);
  ~OffscreenBackend() override;

  bool ok() const { return renderer() != nullptr; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  bool presentsEveryFrame() const override { return false; }
  bool ReadPixels(Pixels& out, std::string& error) override;
  bool ReadScreenshot(Pixels& out, std::string& error) override;
  void Present() override;
  // A new size; what was drawn is lost.
  void Resize(int width, int height);

  // The pixels drawn, 32-bit: red, green, blue and a fourth byte that means
  // nothing (the frame is opaque).
  SDL_Surface* surface() const { return surface_; }

 private:
  void Create();
  void Release();
  // The frame complete and its size in out; false with error when there is none.
  bool BeginReading(Pixels& out, std::string& error);

  int width_, height_;
  SDL_Surface* surface_ = nullptr;
};
