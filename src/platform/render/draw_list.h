#pragma once
// One frame's drawing, already projected to the backend's pixels (origin top
// left, y down): triangles grouped into commands, each with the picture it
// samples, and text blocks laid out when they are drawn. Building it reuses
// the buffers of the previous frame, so a steady scene allocates nothing.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/draw_types.h"

class Sprite;

struct DrawCommand {
  enum class Kind : uint8_t { Shape, Sprite, Text };
  Kind kind = Kind::Shape;
  const Sprite* sprite = nullptr;  // Sprite: the picture sampled
  int textureWidth = 0;            // Sprite: the size a vector picture is rasterised at
  int textureHeight = 0;
  int firstIndex = 0;              // Shape, Sprite: a range of `indices`
  int indexCount = 0;
  int text = -1;                   // Text: index into `texts`
  uint64_t key = 0;                // sorting order, then the order of emission
  const void* source = nullptr;    // the component that emitted it (tests, tools)
};

struct TextBlock {
  std::string text;
  bool bold = false;
  float fontSize = 0;        // in the rectangle's local units
  float lineSpacing = 1;
  bool wrap = true;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  LocalRect rect;
  Affine2D toPixels;         // the rectangle's local units to pixels
  SDL_Color color{255, 255, 255, 255};
};

class DrawList {
 public:
  // Starts a frame for a backend of width x height pixels seeing the world through `worldToPixels`.
  void Begin(int width, int height, const Affine2D& worldToPixels, Color background);
  // Commands added from now on draw at this sorting order (and in the order added).
  void SetSortingOrder(int order) { order_ = order; }
  void SetSource(const void* source) { source_ = source; }

  // A picture on the local rectangle `r` of an object placed by `toWorld`.
  // `uv` picks the part of the picture (0..1, v up); flipping mirrors it.
  // `fullSize` is the local size the whole picture would have, which decides
  // how finely a vector picture is rasterised.
  void AddSprite(const Sprite* sprite, const Affine2D& toWorld, LocalRect r, LocalRect uv, Color color, Vec2 fullSize,
                 bool flipX = false, bool flipY = false);
  // A flat coloured rectangle.
  void AddRect(const Affine2D& toWorld, LocalRect r, Color color);
  // Flat coloured triangles given in world points, `count` vertices making a strip.
  void AddStrip(const Vec3* points, const Color* colors, int count);
  // Several copies of one picture (particles): call BeginBatch, AddBatchQuad per copy, EndBatch.
  void BeginBatch(const Sprite* sprite, float largestWorldSize);
  void AddBatchQuad(Vec3 center, float worldSize, float degrees, Color color);
  void EndBatch();
  // Text laid out in a local rectangle; the block is copied into reused storage.
  TextBlock& AddText(const Affine2D& toWorld);
  // A rectangle in pixels (overlays such as test ads).
  void AddPixelRect(float x, float y, float w, float h, Color color);
  TextBlock& AddPixelText(float x, float y, float w, float h);

  // Orders the commands by sorting order, keeping the order of emission within one.
  void Sort();

  int width() const { return width_; }
  int height() const { return height_; }
  const Affine2D& worldToPixels() const { return view_; }
  Color background() const { return background_; }
  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  const TextBlock& text(int index) const { return texts_[index]; }
  int textCount() const { return textCount_; }

 private:
  DrawCommand& NewCommand(DrawCommand::Kind kind);
  void AddQuadVertices(const Vec2 corners[4], const float u[4], const float v[4], SDL_Color color);
  bool OffScreen(const Vec2 corners[4]) const;

  int width_ = 0, height_ = 0;
  Affine2D view_;
  Color background_;
  int order_ = 0;
  uint32_t sequence_ = 0;
  const void* source_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<DrawCommand> commands_;
  std::vector<TextBlock> texts_;
  int textCount_ = 0;
  int batch_ = -1;  // the command being batched into
  float batchAcross_ = 1, batchDown_ = 1;
};

SDL_Color ToSdlColor(Color c);

// The size a vector picture is rasterised at to be drawn `drawn` pixels large:
// its natural size scaled by the next step of a half-power-of-two ladder, so it
// stays sharp without being rasterised again for every small change of size.
void TextureBucket(Vec2 natural, Vec2 drawn, int maxSide, int& width, int& height);
