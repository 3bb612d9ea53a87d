#include "platform/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

bool WritePng(SDL_Surface* surface, const std::string& path, std::string& error) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
  if (!file) {
    error = "cannot write " + path + ": " + SDL_GetError();
    return false;
  }
  const bool encoded = IMG_SavePNG_RW(surface, file, 0) == 0;
  if (!encoded) error = "cannot write " + path + ": " + IMG_GetError();
  // Buffered bytes reach the file only when it closes; that is where a full disk shows.
  const bool closed = SDL_RWclose(file) == 0;
  if (encoded && !closed) error = "cannot write " + path + ": " + SDL_GetError();
  return encoded && closed;
}
