#pragma once
// Text blocks rasterised into textures, white so that colour and fades are
// applied when drawing, kept by text, face, size, wrap width, line alignment
// and spacing.
#include <cstddef>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

// -1 left, 0 centre, 1 right.
using LineAlign = int;

class TextCache {
 public:
  struct Block {
    SDL_Texture* texture = nullptr;  // null for an empty text
    int width = 0, height = 0;       // pixels at the rasterised size
    long lastUsed = 0;
  };

  explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // wrapWidth 0: lines break only at "\n". Null when the font is missing.
  const Block* Get(const std::string& text, bool bold, int pixelSize, int wrapWidth, LineAlign align, float lineSpacing,
                   long frame);
  void ForgetUnused(long olderThan);
  size_t size() const { return blocks_.size(); }

 private:
  std::string key_;  // reused between look-ups
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Block> blocks_;
};

// The text as white pixels, lines aligned within the widest one; null for an
// empty text or a missing font.
SDL_Surface* RasteriseText(const std::string& text, bool bold, int pixelSize, int wrapWidth, LineAlign align,
                           float lineSpacing);
