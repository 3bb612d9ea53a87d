/*
 * Loads an SVG file into a surface the caller must free, and counts a surface's non-transparent
 * pixels through a temporary copy.
 */
#include "svg_raster.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

SDL_Surface* RasteriseSvg(const std::string& path, int width, int height, std::string& error) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    error = path + ": cannot open: " + SDL_GetError();
    return nullptr;
  }
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, width, height);
  // The loader leaves the stream open, so this closes it whether or not rasterising worked.
  SDL_RWclose(file);
  if (!surface) {
    error = path + ": cannot rasterise: " + IMG_GetError();
    return nullptr;
  }
  return surface;
}

long CountVisiblePixels(SDL_Surface* surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return 0;
  long visible = 0;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows may be padded, so step by pitch, not w * 4.
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    // RGBA32 puts alpha in byte 3 on any endianness; x = 2 reads offset 11.
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] > 0) ++visible;
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return visible;
}
