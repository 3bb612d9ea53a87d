#pragma once

#include <string>

struct SDL_Surface;

// Loads an SVG through SDL2_image's built-in rasteriser, exactly as the game
// does. width/height 0 keep the file's own size (one of them 0 keeps the
// aspect). Returns null and fills `error` (naming the file) on failure.
SDL_Surface* RasteriseSvg(const std::string& path, int width, int height, std::string& error);

// Number of pixels whose alpha is above zero.
long CountVisiblePixels(SDL_Surface* surface);
