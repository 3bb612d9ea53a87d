#pragma once
// Writing a picture to a PNG file, with every step of the write checked: a file
// that opens but cannot take the bytes (a full disk) is a failure too.
//
// Screenshots are encoded for speed: unfiltered rows packed by a deflate made
// for the game's frames (see frame_deflate.h), and no alpha channel when every
// pixel is opaque. The file is an ordinary lossless PNG.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct SDL_Surface;

// A frame read back from the renderer: rows top to bottom, 8-bit RGBA. A
// frame known to be opaque may come instead as rows ready to pack (each a
// zero filter byte, then RGB for every pixel), which spares a pass over it.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  std::vector<std::uint8_t> rows;  // used instead of rgba when not empty
};

// Fills out.rows from opaque 32-bit pixels whose first three bytes are red,
// green and blue (the fourth is ignored), height rows `pitch` bytes apart.
void ReadOpaqueRows(const std::uint8_t* pixels, int width, int height, size_t pitch, Pixels& out);

// The PNG file's bytes for the picture.
std::vector<std::uint8_t> EncodePng(const Pixels& pixels);
// Opens path for writing; null with error when it cannot.
std::FILE* OpenPngFile(const std::string& path, std::string& error);
// Encodes into a file from OpenPngFile and closes it, whatever happens.
bool WritePngTo(std::FILE* file, const Pixels& pixels, const std::string& path, std::string& error);
bool WritePng(const Pixels& pixels, const std::string& path, std::string& error);
bool WritePng(SDL_Surface* surface, const std::string& path, std::string& error);
