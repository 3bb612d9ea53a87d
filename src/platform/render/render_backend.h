#pragma once
// Where frames are drawn: an SDL window, or an offscreen picture for headless
// runs and screenshots. Both are SDL renderers and paint the same draw list
// the same way, so a headless screenshot shows what the window shows.
#include <cstdint>
#include <memory>
#include <string>

class DrawList;
class Painter;
struct Pixels;
struct SDL_Renderer;

class RenderBackend {
 public:
  virtual ~RenderBackend();

  // The size drawn into, in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // A window shows every frame; an offscreen target draws only when asked.
  virtual bool presentsEveryFrame() const = 0;

  // Paints the list, clearing to its background first (once a frame lent
  // for a screenshot is back).
  void Draw(const DrawList& list);
  // What was drawn (before Present); false with error when it cannot be read.
  virtual bool ReadPixels(Pixels& out, std::string& error) = 0;
  // The same for a screenshot: a backend whose frame is always opaque may
  // lend it as it lies (see Pixels::lent).
  virtual bool ReadScreenshot(Pixels& out, std::string& error);
  // Writes what was drawn as a PNG (before Present); false with error when it cannot.
  bool SaveScreenshot(const std::string& path, std::string& error);
  // Shows what was drawn (a window swaps its buffers; offscreen keeps the picture).
  virtual void Present() {}

  SDL_Renderer* renderer() const { return renderer_; }
  Painter& painter() { return *painter_; }

 protected:
  RenderBackend();
  // Called by the implementations once their renderer exists, and before it goes.
  void Attach(SDL_Renderer* renderer);
  void Detach();
  // The frame's pixels lent for a screenshot: until the last copy of what
  // this gives is let go, Draw and WaitForLoan wait.
  std::shared_ptr<const std::uint8_t> Lend(const std::uint8_t* pixels);
  // Waits until no frame is lent (before the pixels are drawn over or freed).
  void WaitForLoan();

 private:
  struct Loan;
  std::shared_ptr<Loan> loan_;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
};
