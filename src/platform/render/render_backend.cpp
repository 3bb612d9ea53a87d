#include "platform/render/render_backend.h"

#include <SDL.h>

#include "platform/render/painter.h"
#include "platform/render/png_file.h"

RenderBackend::RenderBackend() = default;

RenderBackend::~RenderBackend() { Detach(); }

void RenderBackend::Attach(SDL_Renderer* renderer) {
  Detach();
  renderer_ = renderer;
  if (renderer_) painter_ = std::make_unique<Painter>(renderer_);
}

void RenderBackend::Detach() {
  painter_.reset();  // its textures belong to the renderer
  renderer_ = nullptr;
}

void RenderBackend::Draw(const DrawList& list) {
  if (!painter_) return;
  painter_->Paint(list);
}

bool RenderBackend::ReadScreenshot(Pixels& out, std::string& error) {
  out.rows.clear();  // a buffer handed on from an earlier shot may hold some
  return ReadPixels(out, error);
}

bool RenderBackend::SaveScreenshot(const std::string& path, std::string& error) {
  Pixels pixels;
  return ReadPixels(pixels, error) && WritePng(pixels, path, error);
}
