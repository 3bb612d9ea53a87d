#pragma once
// The textures one renderer made from sprites, by picture and size. A vector
// picture gets one texture per size step it is drawn at; textures not drawn
// for a while are let go.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

class Sprite;
struct SDL_Renderer;
struct SDL_Texture;

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of `sprite` at width x height (vector pictures; bitmaps keep
  // their own size). A picture that cannot be made gives the magenta placeholder.
  SDL_Texture* Get(const Sprite* sprite, int width, int height, long frame);
  SDL_Texture* Placeholder();
  // Frees the textures not used since frame `olderThan`.
  void ForgetUnused(long olderThan);
  size_t size() const { return entries_.size(); }
  int rasterisations() const { return rasterisations_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;
  };
  SDL_Texture* Make(const Sprite* sprite, int width, int height);

  SDL_Renderer* renderer_;
  int maxSide_ = 4096;
  std::unordered_map<uint64_t, Entry> entries_;
  std::unordered_set<uint32_t> reported_;  // sprites whose failure was logged
  SDL_Texture* placeholder_ = nullptr;
  int rasterisations_ = 0;
};

// A surface made into a texture that blends and filters smoothly; null on failure.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, struct SDL_Surface* surface);
