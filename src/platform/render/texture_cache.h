#pragma once
// The textures one renderer made from sprites, by picture and size. A vector
// picture gets one texture per size step it is drawn at; textures not drawn
// for a while are let go.
#include <cstddef>
#include <string>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class RasterWorker;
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
  // With pictures made in the background, a vector picture not made yet
  // gives null (it is left out of the frame) until it is ready.
  SDL_Texture* Get(const Sprite* sprite, int width, int height, long frame);
  // Marks the texture Get would give as used in `frame`, when it exists;
  // makes nothing.
  void Keep(const Sprite* sprite, int width, int height, long frame);
  // Vector pictures rasterised on a thread of their own (a window: the frame
  // goes on without them), or at once when they are first drawn (offscreen).
  void SetBackground(bool on);
  // Background pictures wait to be started while held (see RasterWorker::SetHeld).
  void HoldBackground(bool held);
  // While set, every picture is made before the frame is drawn (a screenshot).
  void SetWaitForPictures(bool on) { waitForPictures_ = on; }
  SDL_Texture* Placeholder();
  // Whether every pixel of the texture's picture is opaque (known for vector
  // pictures): an untinted copy of it covers what is under it.
  static bool Opaque(SDL_Texture* texture);
  // Frees the textures not used since frame `olderThan`.
  void ForgetUnused(long olderThan);
  size_t size() const { return entries_.size(); }
  int rasterisations() const { return rasterisations_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;
  };
  static uint64_t Key(const Sprite* sprite, int width, int height);
  SDL_Texture* Make(const Sprite* sprite, int width, int height);
  SDL_Texture* FromPictureCache(const Sprite* sprite, int width, int height);
  struct Picture {
    uint32_t id;
    std::string name;  // for messages
  };
  SDL_Texture* FromSurface(const Picture& picture, struct SDL_Surface* surface, const std::string& error);
  void TakeFinished();
  static void FitSide(int maxSide, int& width, int& height);

  SDL_Renderer* renderer_;
  int maxSide_ = 4096;
  bool software_ = false;
  std::vector<uint8_t> packed_;  // a kept picture's bytes, reused between reads
  std::unordered_map<uint64_t, Entry> entries_;
  std::unordered_set<uint32_t> reported_;  // sprites whose failure was logged
  SDL_Texture* placeholder_ = nullptr;
  int rasterisations_ = 0;
  std::unique_ptr<RasterWorker> worker_;
  std::unordered_map<uint64_t, Picture> pending_;  // sent to the worker, not back yet
  bool waitForPictures_ = false;
};

// A surface made into a texture that blends and filters smoothly; null on failure.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, struct SDL_Surface* surface);
