#include "platform/render/offscreen_backend.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/engine/log.h"
#include "platform/render/painter.h"
#include "platform/render/picture_memory.h"
#include "platform/render/png_file.h"

OffscreenBackend::OffscreenBackend(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
  Create();
}

OffscreenBackend::~OffscreenBackend() { Release(); }

void OffscreenBackend::Create() {
  // The frame and the pictures drawn onto it are large: taking their memory
  // faulted in at once spares thousands of page faults a screenshot.
  PictureMemory::Install();
  // The pictures' own layout, so that an opaque picture is copied onto it
  // row by row. Blending leaves the fourth byte a shade short of opaque in
  // places; it is never read: the frame is opaque (see ReadPixels).
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (!r) {
    Log::Error("Render: cannot make an offscreen picture of " + std::to_string(width_) + "x" + std::to_string(height_) +
               ": " + SDL_GetError());
    return;
  }
  Attach(r);
  painter().SetFramesApart(true);
}

void OffscreenBackend::Release() {
  WaitForLoan();
  SDL_Renderer* r = renderer();
  Detach();
  if (r) SDL_DestroyRenderer(r);
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

void OffscreenBackend::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_ && surface_) return;
  Release();
  width_ = width;
  height_ = height;
  Create();
}

// Drawing calls may be queued; the picture is complete once they ran.
void OffscreenBackend::Present() {
  if (renderer()) SDL_RenderFlush(renderer());
}

bool OffscreenBackend::BeginReading(Pixels& out, std::string& error) {
  if (!surface_) {
    error = "no offscreen picture to save";
    return false;
  }
  Present();
  out.width = width_;
  out.height = height_;
  return true;
}

bool OffscreenBackend::ReadPixels(Pixels& out, std::string& error) {
  if (!BeginReading(out, error)) return false;
  const size_t row = static_cast<size_t>(width_) * 4;
  const size_t size = row * static_cast<size_t>(height_);
  if (out.rgba.capacity() < size) {
    std::vector<std::uint8_t>().swap(out.rgba);
    out.rgba.reserve(size);
    PictureMemory::FaultIn(out.rgba.data(), size);
  }
  out.rgba.resize(size);
  // The surface's bytes are red, green, blue and an unused fourth: read as RGBA, opaque.
  const auto* in = static_cast<const std::uint8_t*>(surface_->pixels);
  // The fourth byte is the highest of each pixel read as a little-endian word.
  const std::uint32_t opaque = std::endian::native == std::endian::little ? 0xff000000u : 0xffu;
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* from = in + static_cast<ptrdiff_t>(y) * surface_->pitch;
    std::uint8_t* o = out.rgba.data() + row * static_cast<size_t>(y);
    for (size_t x = 0; x < row; x += 4) {
      std::uint32_t v;
      std::memcpy(&v, from + x, 4);
      v |= opaque;
      std::memcpy(o + x, &v, 4);
    }
  }
  return true;
}

// The frame lent as it lies, packed straight from here: no copy of it is
// made. A headless run draws its next frame only at its next screenshot,
// long after this one is written.
bool OffscreenBackend::ReadScreenshot(Pixels& out, std::string& error) {
  if (!BeginReading(out, error)) return false;
  out.rgba.clear();
  out.pitch = static_cast<size_t>(surface_->pitch);
  out.lent = Lend(static_cast<const std::uint8_t*>(surface_->pixels));
  return true;
}
