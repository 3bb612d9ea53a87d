#include "platform/render/painter.h"

#include <algorithm>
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

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer), texts_(renderer) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

namespace {
// SDL's software triangle filler multiplies twice the triangle's area (at
// half-pixel precision, so four times it in pixels) by a texture coordinate
// in pixels in 32 bits; past that the picture comes out scrambled or the
// filler crashes. Large pictures are drawn as grids of smaller pieces.
constexpr double kSoftwareLimit = 1u << 30;

// How much too large the triangle is for the software filler (at most 1 is safe).
double Excess(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float texW, float texH) {
  const double cross = std::fabs(double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                 double(b.position.y - a.position.y) * (c.position.x - a.position.x));
  const double reach = std::max({double(std::fabs(a.tex_coord.x) * texW), double(std::fabs(b.tex_coord.x) * texW),
                                 double(std::fabs(c.tex_coord.x) * texW), double(std::fabs(a.tex_coord.y) * texH),
                                 double(std::fabs(b.tex_coord.y) * texH), double(std::fabs(c.tex_coord.y) * texH), 1.0});
  return 4.0 * (cross + 4.0) * (reach + 1.0) / kSoftwareLimit;
}

// A point of the quad a-b-c-d (a and c opposite) at (s, t), s along a->b, t along a->d.
SDL_Vertex QuadPoint(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& d, float s, float t) {
  auto lerp = [](float p, float q, float r, float s_, float t_) { return p + (q - p) * s_ + (r - p) * t_; };
  auto channel = [&](Uint8 p, Uint8 q, Uint8 r) {
    return static_cast<Uint8>(std::clamp(std::lround(lerp(p, q, r, s, t)), 0L, 255L));
  };
  return SDL_Vertex{{lerp(a.position.x, b.position.x, d.position.x, s, t), lerp(a.position.y, b.position.y, d.position.y, s, t)},
                    {channel(a.color.r, b.color.r, d.color.r), channel(a.color.g, b.color.g, d.color.g),
                     channel(a.color.b, b.color.b, d.color.b), channel(a.color.a, b.color.a, d.color.a)},
                    {lerp(a.tex_coord.x, b.tex_coord.x, d.tex_coord.x, s, t), lerp(a.tex_coord.y, b.tex_coord.y, d.tex_coord.y, s, t)}};
}

// The software renderer copies a lone quad whose corners make a rectangle
// square to the screen as a plain scaled picture, which loses a quarter turn
// of the texture (a picture turned by 90 degrees comes out squeezed, unturned).
// Such a quad: its first side runs straight across or down the screen while
// the texture along it runs the other way.
bool TurnedSquareQuad(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& d) {
  constexpr float kFlat = 1e-3f;
  auto straight = [](const SDL_Vertex& p, const SDL_Vertex& q) {
    return std::fabs(p.position.x - q.position.x) < kFlat || std::fabs(p.position.y - q.position.y) < kFlat;
  };
  if (!straight(a, b) || !straight(a, d)) return false;
  const bool sideAcross = std::fabs(b.position.y - a.position.y) < kFlat;
  const bool textureAcross = std::fabs(b.tex_coord.y - a.tex_coord.y) < kFlat;
  return sideAcross != textureAcross;
}
}  // namespace

void Painter::AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  const int base = static_cast<int>(safeVertices_.size());
  safeVertices_.insert(safeVertices_.end(), {a, b, c});
  safeIndices_.insert(safeIndices_.end(), {base, base + 1, base + 2});
}

void Painter::AddFan(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d) {
  // Four triangles about the centre: no two of them make a rectangle.
  const SDL_Vertex o = QuadPoint(a, b, d, 0.5f, 0.5f);
  AddTriangle(a, b, o);
  AddTriangle(b, c, o);
  AddTriangle(c, d, o);
  AddTriangle(d, a, o);
}

void Painter::AddSafeQuad(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d,
                          float texW, float texH) {
  // A grid of cells that share their corners, so the pieces meet without gaps.
  const double excess = std::max(Excess(a, b, c, texW, texH), Excess(a, c, d, texW, texH));
  const int n = std::min(64, static_cast<int>(std::ceil(std::sqrt(excess) * 1.1)) + 1);
  const int base = static_cast<int>(safeVertices_.size());
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i)
      safeVertices_.push_back(QuadPoint(a, b, d, float(i) / float(n), float(j) / float(n)));
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int p = base + j * (n + 1) + i;
      safeIndices_.insert(safeIndices_.end(), {p, p + 1, p + n + 2, p, p + n + 2, p + n + 1});
    }
}

namespace {
bool SameColor(const SDL_Color& p, const SDL_Color& q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
bool Near(float p, float q) { return std::fabs(p - q) < 1e-3f; }
bool InUnit(const SDL_FPoint& t) { return t.x >= 0 && t.x <= 1 && t.y >= 0 && t.y <= 1; }
}  // namespace

// A quad a-b-c-d (a and c opposite) that is a rectangle square to the screen,
// in one colour, its texture neither turned nor sheared across it: the
// screen rectangle, the part of the texture (in 0..1) at its left/top and
// right/bottom sides, and so whether it is mirrored.
bool Painter::SquareQuad(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d, Blit& out) {
  if (!SameColor(a.color, b.color) || !SameColor(a.color, c.color) || !SameColor(a.color, d.color)) return false;
  if (!InUnit(a.tex_coord) || !InUnit(b.tex_coord) || !InUnit(c.tex_coord) || !InUnit(d.tex_coord)) return false;
  // Sides a-b and d-c across the screen, a-d and b-c down it; or the other way round.
  const SDL_Vertex* across[2];  // the two ends of a side running across
  const SDL_Vertex* down;       // the corner below (or above) the first
  if (Near(a.position.y, b.position.y) && Near(d.position.y, c.position.y) && Near(a.position.x, d.position.x) &&
      Near(b.position.x, c.position.x)) {
    across[0] = &a, across[1] = &b, down = &d;
  } else if (Near(a.position.x, b.position.x) && Near(d.position.x, c.position.x) && Near(a.position.y, d.position.y) &&
             Near(b.position.y, c.position.y)) {
    across[0] = &a, across[1] = &d, down = &b;
  } else {
    return false;
  }
  const SDL_Vertex& o = *across[0];
  const SDL_Vertex& x = *across[1];
  const SDL_Vertex& y = *down;
  // The texture must run along the screen's axes: u changes only across, v only down.
  if (!Near(o.tex_coord.y, x.tex_coord.y) || !Near(o.tex_coord.x, y.tex_coord.x)) return false;
  const float w = x.position.x - o.position.x, h = y.position.y - o.position.y;
  if (std::fabs(w) < 1e-3f || std::fabs(h) < 1e-3f) return false;
  out.color = a.color;
  out.screen = SDL_FRect{std::min(o.position.x, x.position.x), std::min(o.position.y, y.position.y), std::fabs(w), std::fabs(h)};
  // Texture coordinates at the left and right, top and bottom of the rectangle.
  const float uLeft = w > 0 ? o.tex_coord.x : x.tex_coord.x, uRight = w > 0 ? x.tex_coord.x : o.tex_coord.x;
  const float vTop = h > 0 ? o.tex_coord.y : y.tex_coord.y, vBottom = h > 0 ? y.tex_coord.y : o.tex_coord.y;
  out.u0 = std::min(uLeft, uRight), out.u1 = std::max(uLeft, uRight);
  out.v0 = std::min(vTop, vBottom), out.v1 = std::max(vTop, vBottom);
  out.flip = static_cast<SDL_RendererFlip>((uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0));
  return true;
}

// SDL's software renderer fills triangles pixel by pixel, many times slower
// than it copies a picture; a quad square to the screen is copied (scaled
// smoothly where its size differs) or filled as a rectangle.
void Painter::CopyQuad(SDL_Texture* texture, const Blit& q) {
  if (!texture) {
    SDL_SetRenderDrawColor(renderer_, q.color.r, q.color.g, q.color.b, q.color.a);
    SDL_RenderFillRectF(renderer_, &q.screen);
    return;
  }
  int texW = 0, texH = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
  const int x0 = static_cast<int>(std::lround(q.u0 * static_cast<float>(texW)));
  const int x1 = static_cast<int>(std::lround(q.u1 * static_cast<float>(texW)));
  const int y0 = static_cast<int>(std::lround(q.v0 * static_cast<float>(texH)));
  const int y1 = static_cast<int>(std::lround(q.v1 * static_cast<float>(texH)));
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect part{x0, y0, x1 - x0, y1 - y0};
  SDL_SetTextureColorMod(texture, q.color.r, q.color.g, q.color.b);
  SDL_SetTextureAlphaMod(texture, q.color.a);
  // A picture within a pixel of its drawn size is copied at its own size,
  // to the nearest pixel: an unscaled copy, several times faster.
  SDL_FRect to = q.screen;
  if (std::fabs(to.w - static_cast<float>(part.w)) < 1 && std::fabs(to.h - static_cast<float>(part.h)) < 1)
    to = SDL_FRect{std::round(to.x + 0.5f * (to.w - static_cast<float>(part.w))),
                   std::round(to.y + 0.5f * (to.h - static_cast<float>(part.h))), static_cast<float>(part.w),
                   static_cast<float>(part.h)};
  // An opaque picture drawn untinted covers what is under it: copied without
  // blending, which on the software renderer is a plain copy of its rows,
  // several times faster than blending each pixel, for the same pixels.
  const bool covers = q.color.r == 255 && q.color.g == 255 && q.color.b == 255 && q.color.a == 255 && TextureCache::Opaque(texture);
  if (covers) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  if (q.flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, texture, &part, &to);
  else SDL_RenderCopyExF(renderer_, texture, &part, &to, 0, nullptr, q.flip);
  if (covers) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void Painter::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) {
  ++geometryCalls_;
  if (!software_) {
    SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount);
    return;
  }
  // Quads square to the screen are copied; the triangles between them are
  // drawn in order, in runs.
  int runStart = 0;
  int i = 0;
  Blit blit;
  while (i + 5 < indexCount) {
    const bool quad = indices[i + 3] == indices[i] && indices[i + 4] == indices[i + 2];
    if (quad && SquareQuad(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], vertices[indices[i + 5]], blit)) {
      if (i > runStart) Triangles(texture, vertices, vertexCount, indices + runStart, i - runStart);
      CopyQuad(texture, blit);
      i += 6;
      runStart = i;
    } else {
      i += 3;
    }
  }
  if (indexCount > runStart) Triangles(texture, vertices, vertexCount, indices + runStart, indexCount - runStart);
}

void Painter::Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                        int indexCount) {
  int texW = 0, texH = 0;
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH) != 0) {
    SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount);
    return;
  }
  const float tw = static_cast<float>(texW), th = static_cast<float>(texH);
  auto excess = [&](int i) { return Excess(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], tw, th); };
  // Quads come as a-b-c, a-c-d; anything else is drawn as it is.
  auto quadAt = [&](int i) { return i + 5 < indexCount && indices[i + 3] == indices[i] && indices[i + 4] == indices[i + 2]; };
  auto turned = [&](int i) {
    return quadAt(i) && TurnedSquareQuad(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 5]]);
  };
  bool safe = true;
  for (int i = 0; i + 2 < indexCount && safe; i += 3) safe = excess(i) <= 1 && !turned(i);
  if (safe) {
    SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount);
    return;
  }
  safeVertices_.clear();
  safeIndices_.clear();
  int i = 0;
  while (i + 2 < indexCount) {
    const bool quad = quadAt(i);
    if (quad && turned(i) && excess(i) <= 1 && excess(i + 3) <= 1) {
      AddFan(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], vertices[indices[i + 5]]);
      i += 6;
      continue;
    }
    if (quad && (excess(i) > 1 || excess(i + 3) > 1)) {
      AddSafeQuad(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], vertices[indices[i + 5]], tw, th);
      i += 6;
      continue;
    }
    AddTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
    i += 3;
  }
  SDL_RenderGeometry(renderer_, texture, safeVertices_.data(), static_cast<int>(safeVertices_.size()),
                     safeIndices_.data(), static_cast<int>(safeIndices_.size()));
}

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
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // flat shapes blend like pictures

  const std::vector<DrawCommand>& commands = list.commands();
  if (framesApart_) {
    // The pictures this frame draws are marked first and the others let go
    // before anything new is made, so that new pictures take the memory of
    // the old ones.
    for (const DrawCommand& c : commands)
      if (c.kind == DrawCommand::Kind::Sprite) textures_.Keep(c.sprite, c.textureWidth, c.textureHeight, frame_);
    textures_.ForgetUnused(frame_);
  }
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
    // A picture still being made in the background is left out of this frame.
    const auto waiting = [](const DrawCommand& d, SDL_Texture* t) { return d.kind == DrawCommand::Kind::Sprite && !t; };
    if (waiting(c, texture)) {
      ++i;
      continue;
    }
    // Join the following commands that use the same texture into one call.
    size_t j = i + 1;
    while (j < commands.size() && commands[j].kind != DrawCommand::Kind::Text) {
      SDL_Texture* next = TextureOf(commands[j]);
      if (next != texture || waiting(commands[j], next)) break;
      ++j;
    }
    if (c.indexCount > 0) {
      if (j == i + 1) {
        Geometry(texture, vertices.data(), vertexCount, indices.data() + c.firstIndex, c.indexCount);
      } else {
        indices_.clear();
        for (size_t k = i; k < j; ++k)
          indices_.insert(indices_.end(), indices.begin() + commands[k].firstIndex,
                          indices.begin() + commands[k].firstIndex + commands[k].indexCount);
        Geometry(texture, vertices.data(), vertexCount, indices_.data(), static_cast<int>(indices_.size()));
      }
    }
    i = j;
  }
  if (framesApart_) {
    texts_.ForgetUnused(frame_);
  } else if (frame_ % kSweepEvery == 0) {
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
  Geometry(b->texture, quad, 4, order, 6);
}
