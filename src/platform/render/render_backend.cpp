#include "platform/render/render_backend.h"

#include <SDL.h>

#include "platform/render/painter.h"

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
