// svg_preview: turn an SVG into the PNG the game would draw from it.
//
//   svg_preview in.svg out.png [width [height]]   rasterise (0 = keep size/aspect)
//   svg_preview --check PATH...                   check every .svg under PATH

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include "svg_check.h"
#include "svg_raster.h"

namespace {

// Returns 2, the status for bad arguments; a file that cannot be drawn or saved gives 1.
int Usage() {
  std::fprintf(stderr,
               "usage: svg_preview in.svg out.png [width [height]]\n"
               "       svg_preview --check PATH...\n");
  return 2;
}

// Accepts a whole decimal number from 0 to 16384. Text such as "12px" fails and leaves out
// unchanged, and a number too big for long fails the range test because strtol returns its limit.
bool ParseSize(const char* text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 16384) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // SDL_MAIN_HANDLED leaves main to this program, so SDL has to be told that it is ready.
  SDL_SetMainReady();
  if (argc >= 2 && std::string(argv[1]) == "--check") {
    if (argc < 3) return Usage();
    return CheckSvgTree(std::vector<std::string>(argv + 2, argv + argc));
  }
  if (argc < 3 || argc > 5) return Usage();

  const std::string in = argv[1], out = argv[2];
  int width = 0, height = 0;
  if (argc >= 4 && !ParseSize(argv[3], width)) {
    std::fprintf(stderr, "svg_preview: bad width \"%s\"\n", argv[3]);
    return 2;
  }
  if (argc >= 5 && !ParseSize(argv[4], height)) {
    std::fprintf(stderr, "svg_preview: bad height \"%s\"\n", argv[4]);
    return 2;
  }

  std::string error;
  SDL_Surface* surface = RasteriseSvg(in, width, height, error);
  if (!surface) {
    std::fprintf(stderr, "svg_preview: %s\n", error.c_str());
    return 1;
  }
  // The size and the pixel count are taken now because the surface is freed before they are
  // reported.
  const int w = surface->w, h = surface->h;
  const long visible = CountVisiblePixels(surface);
  if (IMG_SavePNG(surface, out.c_str()) != 0) {
    std::fprintf(stderr, "svg_preview: %s: cannot write PNG: %s\n", out.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return 1;
  }
  SDL_FreeSurface(surface);
  std::printf("%s -> %s (%dx%d)\n", in.c_str(), out.c_str(), w, h);
  // An empty drawing is only a warning here and still exits with 0, while --check counts it as a
  // fault.
  if (visible == 0) std::fprintf(stderr, "svg_preview: %s: warning: draws nothing\n", in.c_str());
  return 0;
}
