#pragma once
// A picture of the game's art, named by its resource path. The file is read
// once; the pixels are made later, by each renderer, at the size it draws.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"

struct SDL_Surface;

class Sprite {
 public:
  enum class Kind {
    Vector,       // SVG: rasterised at the size it is drawn
    Bitmap,       // PNG: one fixed picture
    Placeholder,  // missing or broken: drawn as a magenta block
  };

  static constexpr float kPixelsPerUnit = 100.0f;

  // An SVG picture from its text; `path` names it in messages and caches.
  static std::unique_ptr<Sprite> FromSvg(std::string path, std::string file, std::vector<uint8_t> svg, std::string& error);
  // A PNG (or any format SDL_image reads) from its bytes.
  static std::unique_ptr<Sprite> FromBitmap(std::string path, std::string file, const std::vector<uint8_t>& bytes,
                                            std::string& error);
  static std::unique_ptr<Sprite> Placeholder(std::string path, std::string file);
  ~Sprite();

  const std::string& path() const { return path_; }  // resource path, e.g. "Menus/MainScreen/play"
  const std::string& file() const { return file_; }  // where it was read from
  Kind kind() const { return kind_; }
  bool missing() const { return kind_ == Kind::Placeholder; }
  uint32_t id() const { return id_; }

  // Natural size in pixels (the SVG's width and height).
  Vec2 pixelSize() const { return pixelSize_; }
  float pixelsPerUnit() const { return kPixelsPerUnit; }
  // Size in world units at scale 1; the pivot is the centre.
  Vec2 size() const { return pixelSize_ / kPixelsPerUnit; }
  Vec2 pivot() const { return {0.5f, 0.5f}; }

  // The picture as 32-bit RGBA pixels at width x height (a vector picture is
  // rasterised at that size; a bitmap is copied at its own size). The caller
  // frees the surface. Null, with error filled, when it cannot be made.
  SDL_Surface* Rasterise(int width, int height, std::string& error) const;
  // The same for SVG text alone, on any thread; `name` names the picture in the error.
  static SDL_Surface* RasteriseSvg(const std::vector<uint8_t>& svg, const std::string& name, int width, int height,
                                   std::string& error);
  const std::vector<uint8_t>& svg() const { return svg_; }  // a vector picture's text
  std::string displayName() const { return path_ + " (" + file_ + ")"; }

 private:
  Sprite(std::string path, std::string file, Kind kind);

  std::string path_;
  std::string file_;
  Kind kind_;
  uint32_t id_;
  Vec2 pixelSize_{100, 100};
  std::vector<uint8_t> svg_;   // vector pictures keep their text
  SDL_Surface* bitmap_ = nullptr;
};

// The width and height an SVG declares (width/height attributes, else its
// viewBox). False when the text has no <svg> element with a usable size.
bool ReadSvgSize(const std::string& svg, Vec2& size);
