#include "platform/render/png_file.h"

#include <SDL.h>
#include <libdeflate.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {
// libdeflate's level 2 packs a frame of the game both faster and smaller
// than its level 1 or zlib's fastest level.
constexpr int kScreenshotLevel = 2;

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, size_t size) {
  Put32(out, static_cast<std::uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  Put32(out, libdeflate_crc32(0, out.data() + start, out.size() - start));
}

// Every row unfiltered: deflate finds the game's flat colours and smooth
// shading as repeats of the pixels before, packing them smaller than after
// a "sub" filter, and the copy is cheaper than filtering. The rows are
// written into a buffer kept by the encoding thread, so that each
// screenshot does not fault in a frame's worth of fresh pages.
const std::vector<std::uint8_t>& Rows(const Pixels& p) {
  const size_t stride = static_cast<size_t>(p.width) * 4;
  thread_local std::vector<std::uint8_t> rows;
  rows.resize((stride + 1) * static_cast<size_t>(p.height));
  for (int y = 0; y < p.height; ++y) {
    std::uint8_t* out = rows.data() + (stride + 1) * static_cast<size_t>(y);
    *out = 0;
    std::memcpy(out + 1, p.rgba.data() + stride * static_cast<size_t>(y), stride);
  }
  return rows;
}
}  // namespace

std::vector<std::uint8_t> EncodePng(const Pixels& p, int level) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
  std::vector<std::uint8_t> h;
  Put32(h, static_cast<std::uint32_t>(p.width));
  Put32(h, static_cast<std::uint32_t>(p.height));
  h.insert(h.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filtered by row, not interlaced
  Chunk(out, "IHDR", h.data(), h.size());

  const std::vector<std::uint8_t>& rows = Rows(p);
  const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> packer(libdeflate_alloc_compressor(level),
                                                                                        libdeflate_free_compressor);
  if (!packer) return {};
  thread_local std::vector<std::uint8_t> packed;
  packed.resize(libdeflate_zlib_compress_bound(packer.get(), rows.size()));
  const size_t packedSize = libdeflate_zlib_compress(packer.get(), rows.data(), rows.size(), packed.data(), packed.size());
  if (packedSize == 0) return {};
  Chunk(out, "IDAT", packed.data(), packedSize);
  Chunk(out, "IEND", nullptr, 0);
  return out;
}

std::FILE* OpenPngFile(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) error = "cannot write " + path + ": " + std::strerror(errno);
  return file;
}

bool WritePngTo(std::FILE* file, const Pixels& pixels, const std::string& path, std::string& error) {
  const std::vector<std::uint8_t> bytes = EncodePng(pixels, kScreenshotLevel);
  bool ok = !bytes.empty();
  if (!ok) error = "cannot write " + path + ": the picture could not be encoded";
  if (ok && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    ok = false;
  }
  // Buffered bytes reach the file only when it closes; that is where a full disk shows.
  if (std::fclose(file) != 0 && ok) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    ok = false;
  }
  return ok;
}

bool WritePng(const Pixels& pixels, const std::string& path, std::string& error) {
  std::FILE* file = OpenPngFile(path, error);
  return file && WritePngTo(file, pixels, path, error);
}

bool WritePng(SDL_Surface* surface, const std::string& path, std::string& error) {
  Pixels p;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    error = "cannot write " + path + ": " + SDL_GetError();
    return false;
  }
  p.width = rgba->w;
  p.height = rgba->h;
  p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
  for (int y = 0; y < p.height; ++y)
    std::memcpy(p.rgba.data() + static_cast<size_t>(y) * p.width * 4, static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(p.width) * 4);
  SDL_FreeSurface(rgba);
  return WritePng(p, path, error);
}
