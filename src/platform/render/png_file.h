#pragma once
// Writing a picture to a PNG file, with every step of the write checked: a file
// that opens but cannot take the bytes (a full disk) is a failure too.
//
// Screenshots are encoded for speed: unfiltered rows packed by a deflate made
// for the game's frames (see frame_deflate.h), and no alpha channel when every
// pixel is opaque. The file is an ordinary lossless PNG.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

// A frame read back from the renderer: rows top to bottom, 8-bit RGBA. A
// frame known to be opaque may come instead lent by the renderer that drew
// it, as it lies there: 32-bit pixels whose first three bytes are red, green
// and blue (the fourth is ignored), rows `pitch` bytes apart. That spares a
// copy of it; the renderer draws nothing more until the loan ends, when the
// last copy of `lent` is let go.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  std::shared_ptr<const std::uint8_t> lent;  // used instead of rgba when set
  size_t pitch = 0;                          // of the lent pixels
};
// Opens path for writing; null with error when it cannot.
std::FILE* OpenPngFile(const std::string& path, std::string& error);
// Encodes into a file from OpenPngFile and closes it, whatever happens.
bool WritePngTo(std::FILE* file, const Pixels& pixels, const std::string& path, std::string& error);
bool WritePng(const Pixels& pixels, const std::string& path, std::string& error);
bool WritePng(SDL_Surface* surface, const std::string& path, std::string& error);
