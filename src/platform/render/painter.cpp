#include "platform/render/painter.h"

#include <cmath>

#include "platform/render/draw_list.h"
#include "platform/render/fonts.h"

namespace {
constexpr long kForgetAfterFrames = 600;  // ten seconds of frames unseen
constexpr long kSweepEvery = 120;

int HorizontalAlign(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return -1;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return 1;
    default: return 0;
  }
}

int VerticalAlign(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return 1;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return -1;
    default: return 0;
  }
}
}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer), texts_(renderer) {}

SDL_Texture* Painter::TextureOf(const DrawCommand& c) {
  if (c.kind != DrawCommand::Kind::Sprite) return nullptr;
  return textures_.Get(c.sprite, c.textureWidth, c.textureHeight, frame_);
}

void Painter::Paint(const DrawList& list) {
  ++frame_;
  geometryCalls_ = 0;
  const SDL_Color bg = ToSdlColor(list.background());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderClear(renderer_);

  const std::vector<DrawCommand>& commands = list.commands();
  const std::vector<SDL_Vertex>& vertices = list.vertices();
  const std::vector<int>& indices = list.indices();
  const int vertexCount = static_cast<int>(vertices.size());
  size_t i = 0;
  while (i < commands.size()) {
    const DrawCommand& c = commands[i];
    if (c.kind == DrawCommand::Kind::Text) {
      PaintText(list.text(c.text));
      ++i;
      continue;
    }
    SDL_Texture* texture = TextureOf(c);
    // Join the following commands that use the same texture into one call.
    size_t j = i + 1;
    while (j < commands.size() && commands[j].kind != DrawCommand::Kind::Text && TextureOf(commands[j]) == texture) ++j;
    if (c.indexCount > 0) {
      if (j == i + 1) {
        SDL_RenderGeometry(renderer_, texture, vertices.data(), vertexCount, indices.data() + c.firstIndex, c.indexCount);
      } else {
        indices_.clear();
        for (size_t k = i; k < j; ++k)
          indices_.insert(indices_.end(), indices.begin() + commands[k].firstIndex,
                          indices.begin() + commands[k].firstIndex + commands[k].indexCount);
        SDL_RenderGeometry(renderer_, texture, vertices.data(), vertexCount, indices_.data(),
                           static_cast<int>(indices_.size()));
      }
      ++geometryCalls_;
    }
    i = j;
  }
  if (frame_ % kSweepEvery == 0) {
    textures_.ForgetUnused(frame_ - kForgetAfterFrames);
    texts_.ForgetUnused(frame_ - kForgetAfterFrames);
  }
}

void Painter::PaintText(const TextBlock& t) {
  const Affine2D& m = t.toPixels;
  const float ppuX = std::sqrt(m.a * m.a + m.b * m.b);
  const float ppuY = std::sqrt(m.c * m.c + m.d * m.d);
  const float exact = t.fontSize * ppuY;
  if (t.text.empty() || exact < 1.0f || ppuX <= 0 || t.color.a == 0) return;
  const int size = Fonts::SizeStep(exact);
  const float k = static_cast<float>(size) / exact;  // rasterised pixels per screen pixel
  const float rectW = t.rect.x1 - t.rect.x0, rectH = t.rect.y1 - t.rect.y0;
  const int wrap = t.wrap ? std::max(1, static_cast<int>(std::floor(rectW * ppuX * k + 0.5f))) : 0;
  const TextCache::Block* b = texts_.Get(t.text, t.bold, size, wrap, HorizontalAlign(t.anchor), t.lineSpacing, frame_);
  if (!b || !b->texture) return;
  const float w = static_cast<float>(b->width) / (k * ppuX), h = static_cast<float>(b->height) / (k * ppuY);
  const int ha = HorizontalAlign(t.anchor), va = VerticalAlign(t.anchor);
  const float x0 = ha < 0 ? t.rect.x0 : ha > 0 ? t.rect.x1 - w : t.rect.x0 + 0.5f * (rectW - w);
  const float y0 = va > 0 ? t.rect.y1 - h : va < 0 ? t.rect.y0 : t.rect.y0 + 0.5f * (rectH - h);
  const float xs[4] = {x0, x0 + w, x0 + w, x0};
  const float ys[4] = {y0, y0, y0 + h, y0 + h};
  const float us[4] = {0, 1, 1, 0};
  const float vs[4] = {1, 1, 0, 0};
  SDL_Vertex quad[4];
  for (int n = 0; n < 4; ++n)
    quad[n] = SDL_Vertex{{m.a * xs[n] + m.c * ys[n] + m.tx, m.b * xs[n] + m.d * ys[n] + m.ty}, t.color, {us[n], vs[n]}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, b->texture, quad, 4, order, 6);
  ++geometryCalls_;
}
