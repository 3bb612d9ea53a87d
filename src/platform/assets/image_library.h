#pragma once
// The picture decoders (SDL_image and the codecs it brings along) are loaded the
// first time a picture is decoded or rasterised, not with the program: loading
// them with the program would hold up the window's first frame, which draws none.
#include <string>

struct SDL_RWops;
struct SDL_Surface;

namespace ImageLibrary {
// A bitmap (PNG or any format SDL_image reads) from `rw`, which is closed
// either way; null with the reason in `error`.
SDL_Surface* Load(SDL_RWops* rw, std::string& error);
// An SVG rasterised at width x height; `rw` stays open. Null with the reason.
SDL_Surface* LoadSizedSvg(SDL_RWops* rw, int width, int height, std::string& error);
}  // namespace ImageLibrary
