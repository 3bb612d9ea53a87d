/*
 * Keeps one texture per picture and size, made on the spot or from surfaces a background worker
 * rasterises. Get looks a texture up by key; on a miss it either queues the picture and returns
 * null, or makes it at once through Make. Textures are created on the calling thread: TakeFinished
 * turns the worker's surfaces into entries during a later Get. pending_ holds the keys still with
 * the worker, and entries_ those that are settled, including failures, which share the
 * placeholder. ForgetUnused drops entries by the frame they were last used in.
 */
#include "platform/render/texture_cache.h"

#include <SDL.h>

#include <algorithm>

#include "platform/assets/picture_cache.h"
#include "platform/assets/sprite.h"
#include "platform/engine/log.h"
#include "platform/render/raster_worker.h"

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

namespace {
// Its address alone serves as the mark; the value is not read.
char opaqueMark;  // the user data of textures whose pictures are opaque
void MarkOpaque(SDL_Texture* texture, bool opaque) {
  if (texture && opaque) SDL_SetTextureUserData(texture, &opaqueMark);
}
}  // namespace

bool TextureCache::Opaque(SDL_Texture* texture) { return texture && SDL_GetTextureUserData(texture) == &opaqueMark; }

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  // A limit of 0 means the renderer names none, and maxSide_ then keeps its default.
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
    maxSide_ = std::min({maxSide_, info.max_texture_width, info.max_texture_height});
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

TextureCache::~TextureCache() {
  worker_.reset();
  // Many entries may point to the one placeholder, so it is left out here and destroyed once
  // below.
  for (auto& [key, e] : entries_)
    if (e.texture && e.texture != placeholder_) SDL_DestroyTexture(e.texture);
  if (placeholder_) SDL_DestroyTexture(placeholder_);
}

SDL_Texture* TextureCache::Placeholder() {
  if (!placeholder_) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    placeholder_ = MakeTexture(renderer_, s);
    SDL_FreeSurface(s);
  }
  return placeholder_;
}

// Shrinks both sides by the same factor until the longer one fits. With a limit of 4096, 8192 by
// 1000 becomes 4096 by 500, and 8192 by 1 becomes 4096 by 1, as no side may drop to 0.
void TextureCache::FitSide(int maxSide, int& width, int& height) {
  if (width > maxSide || height > maxSide) {
    const float k = static_cast<float>(maxSide) / static_cast<float>(std::max(width, height));
    width = std::max(1, static_cast<int>(static_cast<float>(width) * k));
    height = std::max(1, static_cast<int>(static_cast<float>(height) * k));
  }
}

void TextureCache::SetBackground(bool on) {
  if (on && !worker_) worker_ = std::make_unique<RasterWorker>();
  if (!on) {
    worker_.reset();
    // Results of the old worker will not come any more; with their keys gone, the next Get makes
    // these pictures itself.
    pending_.clear();
  }
}

void TextureCache::HoldBackground(bool held) {
  if (worker_) worker_->SetHeld(held);
}

// A kept picture unpacked straight into a software texture's pixels, saving
// a frame-sized surface and a copy; null when none is kept (or it is damaged).
SDL_Texture* TextureCache::FromPictureCache(const Sprite* sprite, int width, int height) {
  bool opaque = false;
  if (!software_ || sprite->kind() != Sprite::Kind::Vector || !PictureCache::Read(sprite->svg(), width, height, packed_, opaque))
    return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
  void* pixels = nullptr;
  int pitch = 0;
  if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  const bool unpacked = PictureCache::Unpack(packed_, width, height, pixels, pitch);
  SDL_UnlockTexture(t);
  // Null sends Make on to rasterise the picture afresh.
  if (!unpacked) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  // The same settings as in MakeTexture, which this texture did not pass through.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  MarkOpaque(t, opaque);
  return t;
}

SDL_Texture* TextureCache::Make(const Sprite* sprite, int width, int height) {
  // The size is fitted first, so the picture cache is asked for the size that would really be
  // rasterised.
  FitSide(maxSide_, width, height);
  if (SDL_Texture* kept = FromPictureCache(sprite, width, height)) {
    ++rasterisations_;
    return kept;
  }
  std::string error;
  SDL_Surface* surface = sprite->Rasterise(width, height, error);
  ++rasterisations_;
  return FromSurface({sprite->id(), sprite->displayName()}, surface, error);
}

// Takes over the surface and frees it whether or not a texture comes of it. A null surface means
// rasterising failed, and why then carries the reason. Each picture id is logged once, however
// many sizes of it fail.
SDL_Texture* TextureCache::FromSurface(const Picture& picture, SDL_Surface* surface, const std::string& why) {
  std::string error = why;
  SDL_Texture* texture = surface ? MakeTexture(renderer_, surface) : nullptr;
  if (surface && !texture) error = picture.name + ": cannot make a texture: " + SDL_GetError();
  // Only software copies leave out blending; a window's GPU need not be told.
  if (texture && software_) MarkOpaque(texture, PictureCache::Opaque(surface));
  if (surface) SDL_FreeSurface(surface);
  if (!texture && reported_.insert(picture.id).second) Log::Error("Render: picture " + error);
  return texture;
}

// Textures for the pictures the worker finished; made here, on the renderer's thread.
void TextureCache::TakeFinished() {
  for (RasterWorker::Done& d : worker_->TakeDone()) {
    auto p = pending_.find(d.key);
    if (p == pending_.end()) {  // asked of a cache that let it go meanwhile
      if (d.surface) SDL_FreeSurface(d.surface);
      continue;
    }
    ++rasterisations_;
    SDL_Texture* t = FromSurface(p->second, d.surface, d.error);
    // The frame starts at 0 until a Get or Keep stamps it, so a picture no longer wanted when it
    // arrives goes at the next clearing. A failed one is entered as the placeholder, which stops
    // it from being queued again at every call.
    entries_.emplace(d.key, Entry{t ? t : Placeholder(), 0});
    pending_.erase(p);
  }
}

uint64_t TextureCache::Key(const Sprite* sprite, int width, int height) {
  if (sprite->kind() != Sprite::Kind::Vector) width = height = 0;  // one texture whatever the size
  // The id fills the upper 32 bits, then 16 bits each for width and height: id 3 at 256 by 128
  // gives 0x0000000301000080.
  return (static_cast<uint64_t>(sprite->id()) << 32) | (static_cast<uint64_t>(width & 0xFFFF) << 16) |
         static_cast<uint64_t>(height & 0xFFFF);
}

// Refreshes the stamp of an existing entry so that ForgetUnused spares it; it neither makes nor
// queues a picture.
void TextureCache::Keep(const Sprite* sprite, int width, int height, long frame) {
  if (!sprite || sprite->missing()) return;
  auto it = entries_.find(Key(sprite, width, height));
  if (it != entries_.end()) it->second.lastUsed = frame;
}

// Null means the picture is still with the worker, and the caller should ask again in a later
// frame. The key holds the size asked for, not the size fitted to the renderer's limit.
SDL_Texture* TextureCache::Get(const Sprite* sprite, int width, int height, long frame) {
  if (!sprite || sprite->missing()) return Placeholder();
  if (sprite->kind() != Sprite::Kind::Vector) width = height = 0;  // one texture whatever the size
  const uint64_t key = Key(sprite, width, height);
  // Finished pictures are taken in before the look-up so that one completed since the last call is
  // found now.
  if (worker_ && !pending_.empty()) TakeFinished();
  auto it = entries_.find(key);
  if (it == entries_.end() && worker_ && width > 0) {
    if (!pending_.count(key)) {
      // When the caller waits for pictures, one not yet queued skips the worker and is made below
      // on this thread.
      if (!waitForPictures_) {
        int w = width, h = height;
        FitSide(maxSide_, w, h);
        pending_.emplace(key, Picture{sprite->id(), sprite->displayName()});
        worker_->Submit(key, sprite->svg(), sprite->displayName(), w, h);
        return nullptr;
      }
    } else if (waitForPictures_) {
      worker_->WaitFor(key);
      TakeFinished();
      // The earlier look-up missed, so it is repeated now that the worker's result has been
      // entered.
      it = entries_.find(key);
    } else {
      return nullptr;
    }
  }
  if (it == entries_.end()) {
    const Vec2 natural = sprite->pixelSize();
    // A width of 0 stands for the picture's natural size.
    SDL_Texture* t = width > 0 ? Make(sprite, width, height)
                               : Make(sprite, static_cast<int>(natural.x), static_cast<int>(natural.y));
    it = entries_.emplace(key, Entry{t ? t : Placeholder(), frame}).first;
  }
  it->second.lastUsed = frame;
  return it->second.texture;
}

void TextureCache::ForgetUnused(long olderThan) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastUsed < olderThan) {
      // The placeholder may still be in use by other entries, so only the entry goes.
      if (it->second.texture != placeholder_) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}
