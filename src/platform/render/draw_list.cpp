/*
 * Turns one frame's sprites, rectangles, strips, particles and text into SDL vertices, indices and
 * commands. After Begin, the Add calls project their corners to pixels and either extend the last
 * command, when it matches, or open one with NewCommand. Each triangle command owns one unbroken
 * range of indices, so only the last command may grow. Sort reorders the commands but not the
 * indices, so it belongs after the last Add call. A batch is remembered by its command's index,
 * and a command added by other means ends it.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/sprite.h"

namespace {
constexpr Color kPlaceholder{1.0f, 0.0f, 1.0f, 1.0f};

Vec2 Project(const Affine2D& m, float x, float y) { return {m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty}; }

// The rasteriser scales a vector picture by one factor and starts it at the
// top-left corner, so a texture rounded up to whole pixels is covered only to
// these fractions across and down.
void CoveredPart(const Sprite* sprite, int tw, int th, float& across, float& down) {
  across = down = 1;
  if (sprite->kind() != Sprite::Kind::Vector || tw <= 0 || th <= 0) return;
  const Vec2 n = sprite->pixelSize();
  // A 100 x 33 picture in a 142 x 47 texture is scaled by 1.42: it fills the width but only 46.86
  // of the 47 rows, so `down` is 0.997.
  const float scale = std::min(static_cast<float>(tw) / n.x, static_cast<float>(th) / n.y);
  across = std::min(1.0f, n.x * scale / static_cast<float>(tw));
  down = std::min(1.0f, n.y * scale / static_cast<float>(th));
}
// The length of a matrix column is the pixels per local unit along that axis, whatever the
// rotation.
float ColumnLength(float a, float b) { return std::sqrt(a * a + b * b); }
}  // namespace

SDL_Color ToSdlColor(Color c) {
  auto channel = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void TextureBucket(Vec2 natural, Vec2 drawn, int maxSide, int& width, int& height) {
  const float nw = std::max(natural.x, 1.0f), nh = std::max(natural.y, 1.0f);
  // The axis that needs more detail decides for both. Mirrored objects may pass negative sizes,
  // hence the absolute values.
  const float wanted = std::max(std::fabs(drawn.x) / nw, std::fabs(drawn.y) / nh);
  // Steps of the square root of two, from 1/64 of the natural size to 64 times it.
  const int step = std::clamp(static_cast<int>(std::ceil(2.0f * std::log2(std::max(wanted, 1e-6f)) - 1e-3f)), -12, 12);
  // A 100 x 100 picture drawn 150 large wants 1.5, which is step 2 and scale 2, so 200 x 200. The
  // small slack in the step keeps rounding noise at an exact rung from choosing the next one.
  float scale = std::pow(2.0f, 0.5f * static_cast<float>(step));
  const float limit = static_cast<float>(std::max(maxSide, 16));
  // The limit shrinks both sides by the same factor, so the proportions hold even off the ladder.
  scale = std::min(scale, limit / std::max(nw, nh));
  width = std::max(1, static_cast<int>(std::ceil(nw * scale - 1e-3f)));
  height = std::max(1, static_cast<int>(std::ceil(nh * scale - 1e-3f)));
}

void DrawList::Begin(int width, int height, const Affine2D& worldToPixels, Color background) {
  width_ = width;
  height_ = height;
  view_ = worldToPixels;
  background_ = background;
  order_ = 0;
  sequence_ = 0;
  source_ = nullptr;
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  // texts_ itself is not cleared, so its blocks keep their string storage for reuse.
  textCount_ = 0;
  batch_ = -1;
}

DrawCommand& DrawList::NewCommand(DrawCommand::Kind kind) {
  // The reference lasts only until the next NewCommand, because growing commands_ may move its
  // elements.
  DrawCommand& c = commands_.emplace_back();
  c.kind = kind;
  c.firstIndex = static_cast<int>(indices_.size());
  // Flipping the sign bit makes signed orders compare correctly as unsigned: -1 becomes 0x7fffffff
  // and 0 becomes 0x80000000. The sequence in the low half keeps the order of emission.
  c.key = (static_cast<uint64_t>(static_cast<uint32_t>(order_) ^ 0x80000000u) << 32) | sequence_++;
  c.source = source_;
  return c;
}

// All four corners must lie beyond the same edge. A large quad whose corners are all outside but
// which spans the screen is therefore kept.
bool DrawList::OffScreen(const Vec2 p[4]) const {
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  auto all = [&](auto outside) { return outside(p[0]) && outside(p[1]) && outside(p[2]) && outside(p[3]); };
  return all([](Vec2 q) { return q.x < 0; }) || all([w](Vec2 q) { return q.x > w; }) ||
         all([](Vec2 q) { return q.y < 0; }) || all([h](Vec2 q) { return q.y > h; });
}

void DrawList::AddQuadVertices(const Vec2 p[4], const float u[4], const float v[4], SDL_Color color) {
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back(SDL_Vertex{{p[i].x, p[i].y}, color, {u[i], v[i]}});
  // Indices count from the start of the whole frame's vertices: with base 8 the triangles are 8 9
  // 10 and 8 10 11.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void DrawList::AddSprite(const Sprite* sprite, const Affine2D& toWorld, LocalRect r, LocalRect uv, Color color,
                         Vec2 fullSize, bool flipX, bool flipY) {
  if (!sprite) return;
  const Affine2D m = view_ * toWorld;
  const Vec2 p[4] = {Project(m, r.x0, r.y0), Project(m, r.x1, r.y0), Project(m, r.x1, r.y1), Project(m, r.x0, r.y1)};
  if (OffScreen(p)) return;
  if (sprite->missing()) {
    AddRect(toWorld, r, {kPlaceholder.r, kPlaceholder.g, kPlaceholder.b, color.a});
    return;
  }
  int tw = 0, th = 0;
  if (sprite->kind() == Sprite::Kind::Vector) {
    const Vec2 drawn{ColumnLength(m.a, m.b) * fullSize.x, ColumnLength(m.c, m.d) * fullSize.y};
    TextureBucket(sprite->pixelSize(), drawn, 4096, tw, th);
  } else {
    tw = static_cast<int>(sprite->pixelSize().x);
    th = static_cast<int>(sprite->pixelSize().y);
  }
  // Ends any batch, as its command may no longer be the last and could not take more indices.
  batch_ = -1;
  DrawCommand* c = commands_.empty() ? nullptr : &commands_.back();
  // The command does not store its sorting order, so the order is compared with the high half of
  // its key.
  const bool extend = c && c->kind == DrawCommand::Kind::Sprite && c->sprite == sprite && c->textureWidth == tw &&
                      c->textureHeight == th && (c->key >> 32) == ((static_cast<uint32_t>(order_) ^ 0x80000000u)) &&
                      c->source == source_;
  if (!extend) {
    c = &NewCommand(DrawCommand::Kind::Sprite);
    c->sprite = sprite;
    c->textureWidth = tw;
    c->textureHeight = th;
  }
  float u0 = uv.x0, u1 = uv.x1;
  float v0 = 1.0f - uv.y0, v1 = 1.0f - uv.y1;  // texture rows run downwards
  // Flipping mirrors within the whole picture, not within the chosen part: u from 0.25 to 0.5
  // becomes 0.75 to 0.5.
  if (flipX) { u0 = 1.0f - u0; u1 = 1.0f - u1; }
  if (flipY) { v0 = 1.0f - v0; v1 = 1.0f - v1; }
  float across = 1, down = 1;
  CoveredPart(sprite, tw, th, across, down);
  // This must follow the flip. With `across` 0.9, a flipped left edge of 1 becomes 0.9; scaling
  // first would leave it at 1, in the uncovered margin.
  u0 *= across;
  u1 *= across;
  v0 *= down;
  v1 *= down;
  const float u[4] = {u0, u1, u1, u0};
  const float v[4] = {v0, v0, v1, v1};
  AddQuadVertices(p, u, v, ToSdlColor(color));
  c->indexCount += 6;
}

void DrawList::AddRect(const Affine2D& toWorld, LocalRect r, Color color) {
  const Affine2D m = view_ * toWorld;
  const Vec2 p[4] = {Project(m, r.x0, r.y0), Project(m, r.x1, r.y0), Project(m, r.x1, r.y1), Project(m, r.x0, r.y1)};
  if (OffScreen(p)) return;
  batch_ = -1;
  DrawCommand* c = commands_.empty() ? nullptr : &commands_.back();
  const bool extend = c && c->kind == DrawCommand::Kind::Shape &&
                      (c->key >> 32) == ((static_cast<uint32_t>(order_) ^ 0x80000000u)) && c->source == source_;
  // Colour is held per vertex, so rectangles of different colours can share a command.
  if (!extend) c = &NewCommand(DrawCommand::Kind::Shape);
  const float zero[4] = {0, 0, 0, 0};
  AddQuadVertices(p, zero, zero, ToSdlColor(color));
  c->indexCount += 6;
}

void DrawList::AddStrip(const Vec3* points, const Color* colors, int count) {
  if (count < 3) return;
  batch_ = -1;
  DrawCommand& c = NewCommand(DrawCommand::Kind::Shape);
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) {
    const Vec2 p = Project(view_, points[i].x, points[i].y);
    vertices_.push_back(SDL_Vertex{{p.x, p.y}, ToSdlColor(colors[i]), {0, 0}});
  }
  // Each point after the second closes a triangle with the two before it: four points give 0 1 2
  // and 1 2 3, six indices.
  for (int i = 0; i + 2 < count; ++i) {
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
    indices_.push_back(base + i + 2);
  }
  c.indexCount = 3 * (count - 2);
}

void DrawList::BeginBatch(const Sprite* sprite, float largestWorldSize) {
  if (!sprite) { batch_ = -1; return; }
  DrawCommand& c = NewCommand(sprite->missing() ? DrawCommand::Kind::Shape : DrawCommand::Kind::Sprite);
  c.sprite = sprite->missing() ? nullptr : sprite;
  if (sprite->kind() == Sprite::Kind::Vector) {
    const float ppu = 0.5f * (ColumnLength(view_.a, view_.b) + ColumnLength(view_.c, view_.d));
    // One texture size serves the whole batch, so it is chosen for the largest copy. For a 200 x
    // 100 picture and a side of 64 pixels, 64 x 32 is requested.
    const float side = largestWorldSize * ppu;
    const Vec2 n = sprite->pixelSize();
    const float longest = std::max(n.x, n.y);
    TextureBucket(n, {side * n.x / longest, side * n.y / longest}, 4096, c.textureWidth, c.textureHeight);
  } else {
    c.textureWidth = static_cast<int>(sprite->pixelSize().x);
    c.textureHeight = static_cast<int>(sprite->pixelSize().y);
  }
  CoveredPart(sprite, c.textureWidth, c.textureHeight, batchAcross_, batchDown_);
  batch_ = static_cast<int>(commands_.size()) - 1;
}

void DrawList::AddBatchQuad(Vec3 center, float worldSize, float degrees, Color color) {
  // Without an open batch, as after BeginBatch with a null sprite, copies are ignored.
  if (batch_ < 0) return;
  const float h = worldSize * 0.5f;
  const float rad = degrees * kDeg2Rad;
  // The half side is already multiplied in. At 0 degrees the offsets run lower-left, lower-right,
  // upper-right, upper-left, matching the texture corners below; positive angles turn
  // anticlockwise in the world.
  const float cs = std::cos(rad) * h, sn = std::sin(rad) * h;
  const float ox[4] = {-cs + sn, cs + sn, cs - sn, -cs - sn};
  const float oy[4] = {-sn - cs, sn - cs, sn + cs, -sn + cs};
  Vec2 p[4];
  for (int i = 0; i < 4; ++i) p[i] = Project(view_, center.x + ox[i], center.y + oy[i]);
  if (OffScreen(p)) return;
  const float u[4] = {0, batchAcross_, batchAcross_, 0};
  const float v[4] = {batchDown_, batchDown_, 0, 0};
  DrawCommand& c = commands_[batch_];
  const bool flat = c.kind == DrawCommand::Kind::Shape;
  AddQuadVertices(p, u, v, ToSdlColor(flat ? Color{kPlaceholder.r, kPlaceholder.g, kPlaceholder.b, color.a} : color));
  c.indexCount += 6;
}

void DrawList::EndBatch() {
  // If no copy was added or all were off screen, the empty command is dropped. It is still the
  // last one, since adding another would have reset batch_.
  if (batch_ >= 0 && commands_[batch_].indexCount == 0) commands_.pop_back();
  batch_ = -1;
}

TextBlock& DrawList::AddText(const Affine2D& toWorld) {
  batch_ = -1;
  if (textCount_ == static_cast<int>(texts_.size())) texts_.emplace_back();
  // A reused block still holds its old text, font size, rectangle and colour, which the caller
  // must set. The reference lasts only until the next AddText, which may grow texts_.
  TextBlock& t = texts_[textCount_];
  DrawCommand& c = NewCommand(DrawCommand::Kind::Text);
  c.text = textCount_++;
  t.toPixels = view_ * toWorld;
  t.bold = false;
  t.lineSpacing = 1;
  t.wrap = true;
  t.anchor = TextAnchor::MiddleCenter;
  return t;
}

void DrawList::AddPixelRect(float x, float y, float w, float h, Color color) {
  const Vec2 p[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  batch_ = -1;
  DrawCommand& c = NewCommand(DrawCommand::Kind::Shape);
  const float zero[4] = {0, 0, 0, 0};
  AddQuadVertices(p, zero, zero, ToSdlColor(color));
  c.indexCount = 6;
}

TextBlock& DrawList::AddPixelText(float x, float y, float w, float h) {
  // Pixel rows run downwards; the block's rectangle is given y up.
  Affine2D pixels;
  pixels.a = 1;
  pixels.d = -1;
  pixels.tx = x;
  // With y = 10 and h = 20, local y 0 maps to row 30, the bottom, and local y 20 to row 10.
  pixels.ty = y + h;
  TextBlock& t = AddText({});
  // Replaces the view-based matrix AddText has set, so the block ignores the camera.
  t.toPixels = pixels;
  t.rect = {0, 0, w, h};
  return t;
}

void DrawList::Sort() {
  // Keys are unique within a frame through their sequence numbers, so std::sort needs no stability
  // to keep the order of emission.
  std::sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) { return a.key < b.key; });
}
