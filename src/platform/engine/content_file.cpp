#include "platform/engine/content_file.h"

#if defined(__ANDROID__)
#include <SDL.h>

ContentFile::ContentFile(const std::string& path) : handle_(SDL_RWFromFile(path.c_str(), "rb")) {}
ContentFile::~ContentFile() {
  if (handle_) SDL_RWclose(static_cast<SDL_RWops*>(handle_));
}
std::int64_t ContentFile::Size() { return SDL_RWsize(static_cast<SDL_RWops*>(handle_)); }
bool ContentFile::Seek(std::int64_t offset) { return SDL_RWseek(static_cast<SDL_RWops*>(handle_), offset, RW_SEEK_SET) >= 0; }
std::size_t ContentFile::Read(void* to, std::size_t bytes) {
  return SDL_RWread(static_cast<SDL_RWops*>(handle_), to, 1, bytes);
}
#else
#include <cstdio>

ContentFile::ContentFile(const std::string& path) : handle_(std::fopen(path.c_str(), "rb")) {}
ContentFile::~ContentFile() {
  if (handle_) std::fclose(static_cast<std::FILE*>(handle_));
}
std::int64_t ContentFile::Size() {
  std::FILE* file = static_cast<std::FILE*>(handle_);
  const long at = std::ftell(file);
  if (at < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file);
  std::fseek(file, at, SEEK_SET);
  return size;
}
bool ContentFile::Seek(std::int64_t offset) { return std::fseek(static_cast<std::FILE*>(handle_), offset, SEEK_SET) == 0; }
std::size_t ContentFile::Read(void* to, std::size_t bytes) { return std::fread(to, 1, bytes, static_cast<std::FILE*>(handle_)); }
#endif
