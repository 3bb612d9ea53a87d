#pragma once
// Paints a draw list on one SDL renderer: resolves each command's texture,
// joins neighbouring commands that sample the same texture into one call, and
// places text blocks in their rectangles.
#include <vector>

#include <SDL.h>

#include "platform/render/text_cache.h"
#include "platform/render/texture_cache.h"

class DrawList;
struct DrawCommand;
struct TextBlock;

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer);

  void Paint(const DrawList& list);

  TextureCache& textures() { return textures_; }
  // Frames drawn far apart (headless screenshots): the pictures a frame does
  // not draw are let go before it makes new ones, and the texts it did not
  // draw after it, instead of after ten seconds of frames. The next view's
  // large pictures then take the memory of the last view's.
  void SetFramesApart(bool apart) { framesApart_ = apart; }
  TextCache& texts() { return texts_; }
  int geometryCalls() const { return geometryCalls_; }  // in the last frame painted

 private:
  SDL_Texture* TextureOf(const DrawCommand& c);
  void PaintText(const TextBlock& t);
  // Draws indexed triangles. On the software renderer, quads square to the
  // screen are copied as pictures, and textured quads too large for its
  // fixed-point arithmetic are cut into a grid of smaller ones.
  void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  struct Blit {
    SDL_FRect screen;
    float u0, v0, u1, v1;
    SDL_RendererFlip flip;
    SDL_Color color;
  };
  static bool SquareQuad(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d, Blit& out);
  void CopyQuad(SDL_Texture* texture, const Blit& quad);
  void Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  void AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
  void AddFan(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d);
  void AddSafeQuad(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d, float texW, float texH);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  std::vector<int> indices_;  // reused between frames
  std::vector<SDL_Vertex> safeVertices_;
  std::vector<int> safeIndices_;
  bool software_ = false;
  long frame_ = 0;
  bool framesApart_ = false;
  int geometryCalls_ = 0;
};
