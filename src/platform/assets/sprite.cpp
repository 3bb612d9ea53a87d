/*
 * Builds sprites from SVG text or bitmap bytes and makes their pixels on request. FromSvg keeps
 * the text and reads only its size; FromBitmap decodes at once to RGBA. Rasterise later sends a
 * vector picture through RasteriseSvg, which asks the disk cache before the rasteriser, and copies
 * a bitmap. Failures come back as null with a reason, and surfaces handed out belong to the
 * caller.
 */
#include "platform/assets/sprite.h"

#include <SDL.h>

#include <atomic>
#include <cctype>
#include <cstdlib>

#include "platform/assets/image_library.h"
#include "platform/assets/picture_cache.h"

namespace {
// Atomic, so sprites made on different threads still get different ids.
std::atomic<uint32_t> g_nextId{1};
// Larger than any picture of the game; a size beyond it (or not finite) is a fault.
constexpr float kMaxSvgSide = 16384;

// NaN fails the first comparison and infinity the second, so neither gets through as a size.
bool SaneSide(float v) { return v > 0 && v <= kMaxSvgSide; }

// The value of attribute `name` inside the tag text, or empty.
std::string Attribute(const std::string& tag, const char* name) {
  const std::string key = name;
  size_t at = 0;
  while ((at = tag.find(key, at)) != std::string::npos) {
    // The name must stand at the start of a word: in stroke-width="3" width="200" the first
    // "width" follows a hyphen and is passed over, and the result is 200.
    const bool startsWord = at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1]));
    size_t p = at + key.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (startsWord && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        const char quote = tag[p];
        size_t end = tag.find(quote, p + 1);
        if (end != std::string::npos) return tag.substr(p + 1, end - p - 1);
      }
    }
    at += key.size();
  }
  return {};
}

// A length in pixels: "200", "200px", "200.5"; a percentage or other unit is not one.
bool PixelLength(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // What strtof left unread is the unit. "200px " leaves "px" once trimmed and passes; "100%"
  // leaves "%" and is refused, which sends ReadSvgSize on to the viewBox.
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  if (!(unit.empty() || unit == "px") || !SaneSide(v)) return false;
  out = v;
  return true;
}
}  // namespace

// Searches the text for the tag instead of parsing the XML. Width and height count only when both
// are usable pixel lengths; if either is not, both sides come from the viewBox. size is left
// untouched on failure.
bool ReadSvgSize(const std::string& svg, Vec2& size) {
  size_t open = svg.find("<svg");
  // Passes over longer names that begin the same way, such as <svg:rect.
  while (open != std::string::npos && open + 4 < svg.size() && !std::isspace(static_cast<unsigned char>(svg[open + 4])) &&
         svg[open + 4] != '>')
    open = svg.find("<svg", open + 4);
  if (open == std::string::npos) return false;
  const size_t close = svg.find('>', open);
  if (close == std::string::npos) return false;
  const std::string tag = svg.substr(open, close - open);
  float w = 0, h = 0;
  if (PixelLength(Attribute(tag, "width"), w) && PixelLength(Attribute(tag, "height"), h)) {
    size = {w, h};
    return true;
  }
  std::string box = Attribute(tag, "viewBox");
  // Commas and spaces may both separate the numbers: "0,0,64,32" becomes "0 0 64 32" and gives the
  // size 64 x 32.
  for (char& c : box)
    if (c == ',') c = ' ';
  float v[4];
  const char* p = box.c_str();
  for (float& x : v) {
    char* end = nullptr;
    x = std::strtof(p, &end);
    // strtof that moves nowhere found no number, so a viewBox with fewer than four is refused.
    if (end == p) return false;
    p = end;
  }
  if (!SaneSide(v[2]) || !SaneSide(v[3])) return false;
  size = {v[2], v[3]};
  return true;
}

Sprite::Sprite(std::string path, std::string file, Kind kind)
    : path_(std::move(path)), file_(std::move(file)), kind_(kind), id_(g_nextId++) {}

Sprite::~Sprite() {
  if (bitmap_) SDL_FreeSurface(bitmap_);
}

std::unique_ptr<Sprite> Sprite::FromSvg(std::string path, std::string file, std::vector<uint8_t> svg, std::string& error) {
  Vec2 size;
  const std::string text(svg.begin(), svg.end());
  if (!ReadSvgSize(text, size)) {
    error = "no <svg> element with a width and height (each above 0 and at most 16384)";
    return nullptr;
  }
  // The rasteriser never finishes some dashed strokes, so they are refused
  // before it sees them.
  if (text.find("stroke-dasharray") != std::string::npos) {
    error = "uses stroke-dasharray, which the game cannot draw";
    return nullptr;
  }
  // Only the size is read here: the picture is rasterised when it is first
  // drawn, at the size drawn (a file the rasteriser rejects then draws as the
  // missing-picture mark with a log line naming it; --validate finds it first).
  std::unique_ptr<Sprite> s(new Sprite(std::move(path), std::move(file), Kind::Vector));
  s->pixelSize_ = size;
  s->svg_ = std::move(svg);
  return s;
}

std::unique_ptr<Sprite> Sprite::FromBitmap(std::string path, std::string file, const std::vector<uint8_t>& bytes,
                                           std::string& error) {
  // The stream reads straight from bytes without a copy. Load closes it before returning, so
  // nothing refers to bytes afterwards.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  std::string reason;
  SDL_Surface* loaded = ImageLibrary::Load(rw, reason);
  if (!loaded) {
    error = "cannot decode the picture: " + reason;
    return nullptr;
  }
  // Every bitmap is brought to one pixel layout, whatever its file held. The decoded surface is
  // freed before the result is checked, so the failure path does not leak it.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = std::string("cannot convert the picture: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Sprite> s(new Sprite(std::move(path), std::move(file), Kind::Bitmap));
  s->pixelSize_ = {static_cast<float>(rgba->w), static_cast<float>(rgba->h)};
  // The sprite owns the surface from here on and frees it in its destructor.
  s->bitmap_ = rgba;
  return s;
}

// Keeps the default size of 100 x 100 pixels, one world unit a side, so a missing picture still
// takes up room.
std::unique_ptr<Sprite> Sprite::Placeholder(std::string path, std::string file) {
  return std::unique_ptr<Sprite>(new Sprite(std::move(path), std::move(file), Kind::Placeholder));
}

// Static and working only from its arguments, so it needs no Sprite to be alive while it runs.
SDL_Surface* Sprite::RasteriseSvg(const std::vector<uint8_t>& svg, const std::string& name, int width, int height,
                                  std::string& error) {
  if (SDL_Surface* kept = PictureCache::Load(svg, width, height)) return kept;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  std::string reason;
  SDL_Surface* raw = ImageLibrary::LoadSizedSvg(rw, width, height, reason);
  // LoadSizedSvg leaves the stream open, unlike Load, so it is closed here on success and failure
  // alike.
  if (rw) SDL_RWclose(rw);
  if (!raw) {
    error = name + ": cannot rasterise at " + std::to_string(width) + "x" + std::to_string(height) + ": " + reason;
    return nullptr;
  }
  SDL_Surface* made = raw->format->format == SDL_PIXELFORMAT_RGBA32 ? raw : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  // When the layout already fits, made is raw itself and must survive; otherwise raw is freed,
  // also when the conversion gave null.
  if (made != raw) SDL_FreeSurface(raw);
  // Store reports nothing back: the picture is returned whether or not it could be kept.
  if (made) PictureCache::Store(svg, width, height, made);
  else error = name + ": " + SDL_GetError();
  return made;
}

SDL_Surface* Sprite::Rasterise(int width, int height, std::string& error) const {
  SDL_Surface* made = nullptr;
  if (kind_ == Kind::Vector) {
    return RasteriseSvg(svg_, displayName(), width, height, error);
  } else if (kind_ == Kind::Bitmap) {
    // A copy, because the caller frees what it gets and bitmap_ must last as long as the sprite.
    made = SDL_DuplicateSurface(bitmap_);
  } else {
    error = path_ + ": the picture is missing";
    return nullptr;
  }
  if (!made) error = path_ + ": " + SDL_GetError();
  return made;
}
