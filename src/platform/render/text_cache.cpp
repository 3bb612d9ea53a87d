/*
 * Turns text into white textures and keeps them between frames. Get builds a key from the text and
 * its settings, and on a miss has RasteriseText break, render and stack the lines into one
 * surface, which becomes the texture. Each Get stamps the block with the frame, and ForgetUnused
 * destroys blocks whose stamp is too old.
 */
#include "platform/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/render/fonts.h"
#include "platform/render/text_layout.h"
#include "platform/render/texture_cache.h"

SDL_Surface* RasteriseText(const std::string& text, bool bold, int pixelSize, int wrapWidth, LineAlign align,
                           float lineSpacing) {
  TTF_Font* font = Fonts::Get(bold, pixelSize);
  if (!font || text.empty()) return nullptr;
  const auto measure = [font](std::string_view piece) {
    int w = 0, h = 0;
    const std::string s(piece);
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return static_cast<float>(w);
  };
  const std::vector<std::string> lines = BreakLines(text, static_cast<float>(wrapWidth), measure);
  const SDL_Color white{255, 255, 255, 255};
  std::vector<SDL_Surface*> rendered(lines.size(), nullptr);
  int width = 1;
  for (size_t i = 0; i < lines.size(); ++i) {
    // An empty line has no surface but still takes up its height in the block.
    if (lines[i].empty()) continue;
    rendered[i] = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
    if (rendered[i]) width = std::max(width, rendered[i]->w);
  }
  // With a font skip of 20 and spacing 1.5 the lines are 30 apart; three lines of height 18 then
  // need 2 * 30 + 18 = 78 pixels.
  const int skip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing)));
  const int lineHeight = TTF_FontHeight(font);
  const int height = std::max(1, skip * static_cast<int>(lines.size() - 1) + lineHeight);
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  // The clear pixels are white too, so smoothing at the letters' edges does not pull in another
  // colour.
  if (block) SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
  for (size_t i = 0; i < lines.size(); ++i) {
    SDL_Surface* line = rendered[i];
    if (!line) continue;
    if (block) {
      SDL_Rect at{0, static_cast<int>(i) * skip, line->w, line->h};
      if (align == 0) at.x = (width - line->w) / 2;
      else if (align > 0) at.x = width - line->w;
      // Without blending the line's alpha is copied as it is into the clear block.
      SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(line, nullptr, block, &at);
    }
    SDL_FreeSurface(line);
  }
  return block;
}

TextCache::~TextCache() {
  for (auto& [key, b] : blocks_)
    if (b.texture) SDL_DestroyTexture(b.texture);
}

const TextCache::Block* TextCache::Get(const std::string& text, bool bold, int pixelSize, int wrapWidth,
                                       LineAlign align, float lineSpacing, long frame) {
  key_.assign(text);
  // Four ints of at most 11 characters, two letters and three slashes make 49, so 64 is enough.
  char buffer[64];
  char* p = buffer;
  *p++ = '\x1f';
  *p++ = bold ? 'b' : 'r';
  p = std::to_chars(p, buffer + sizeof buffer, pixelSize).ptr;
  *p++ = '/';
  p = std::to_chars(p, buffer + sizeof buffer, wrapWidth).ptr;
  *p++ = '/';
  p = std::to_chars(p, buffer + sizeof buffer, align).ptr;
  *p++ = '/';
  // Spacing counts in hundredths: 1.2 and 1.204 both give 120 and share a block.
  p = std::to_chars(p, buffer + sizeof buffer, static_cast<int>(std::lround(lineSpacing * 100))).ptr;
  key_.append(buffer, p);
  auto it = blocks_.find(key_);
  if (it == blocks_.end()) {
    Block b;
    if (SDL_Surface* s = RasteriseText(text, bold, pixelSize, wrapWidth, align, lineSpacing)) {
      b.texture = MakeTexture(renderer_, s);
      b.width = s->w;
      b.height = s->h;
      SDL_FreeSurface(s);
    } else if (!text.empty() && !Fonts::Get(bold, pixelSize)) {
      // Nothing is kept for a missing font, so a later call tries again.
      return nullptr;
    }
    it = blocks_.emplace(key_, b).first;
  }
  it->second.lastUsed = frame;
  return &it->second;
}

// Pointers that Get returned for the erased blocks are no longer valid after this.
void TextCache::ForgetUnused(long olderThan) {
  for (auto it = blocks_.begin(); it != blocks_.end();) {
    if (it->second.lastUsed < olderThan) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = blocks_.erase(it);
    } else {
      ++it;
    }
  }
}
