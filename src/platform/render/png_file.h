#pragma once
// Writing a picture to a PNG file, with every step of the write checked: a file
// that opens but cannot take the bytes (a full disk) is a failure too.
#include <string>

struct SDL_Surface;

bool WritePng(SDL_Surface* surface, const std::string& path, std::string& error);
