#include "platform/render/png_file.h"

#include <SDL.h>
#include <libdeflate.h>

#include <cerrno>
#include <cstring>

#include "platform/render/frame_deflate.h"
#include "platform/render/picture_memory.h"
#include "platform/render/rgb_row.h"

namespace {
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

// Room for size bytes, faulted in at once (a frame's rows are megabytes,
// whose pages would otherwise each fault on first touch).
void Grow(std::vector<std::uint8_t>& buffer, size_t size) {
  if (buffer.capacity() >= size) return;
  std::vector<std::uint8_t>().swap(buffer);
  buffer.reserve(size);
  PictureMemory::FaultIn(buffer.data(), size);
}

// Every row unfiltered: deflate finds the game's flat colours and smooth
// shading as repeats of the pixels before, packing them smaller than after
// a "sub" filter, and the copy is cheaper than filtering. A frame that is
// opaque everywhere (as the game's are) is written without its alpha, a
// quarter less to pack. The rows go into a buffer kept by the encoding
// thread, so that each picture does not fault in fresh pages.
const std::vector<std::uint8_t>& Rows(const Pixels& p, bool& opaque) {
  const size_t w = static_cast<size_t>(p.width), h = static_cast<size_t>(p.height);
  thread_local std::vector<std::uint8_t> rows;
  Grow(rows, (w * 4 + 1) * h);
  rows.resize((w * 3 + 1) * h);
  std::uint8_t alpha = 0xff;
  for (size_t y = 0; y < h; ++y) {
    std::uint8_t* out = rows.data() + (w * 3 + 1) * y;
    *out = 0;
    RgbRow(p.rgba.data() + w * 4 * y, out + 1, w, alpha);
  }
  opaque = alpha == 0xff;
  if (opaque) return rows;
  rows.resize((w * 4 + 1) * h);
  for (size_t y = 0; y < h; ++y) {
    std::uint8_t* out = rows.data() + (w * 4 + 1) * y;
    *out = 0;
    std::memcpy(out + 1, p.rgba.data() + w * 4 * y, w * 4);
  }
  return rows;
}

// The picture's zlib stream, in a buffer kept by the encoding thread (its
// pages are touched only as far as the stream reaches); `opaque` when it
// holds RGB rows rather than RGBA.
const std::uint8_t* PackedRows(const Pixels& p, size_t& size, bool& opaque) {
  thread_local FrameDeflate::Bytes packed;
  const size_t w = static_cast<size_t>(p.width), h = static_cast<size_t>(p.height);
  if (p.lent) {
    opaque = true;
    size = FrameDeflate::CompressFrame(p.lent.get(), w, h, p.pitch, packed);
    return packed.data();
  }
  const std::vector<std::uint8_t>& rows = Rows(p, opaque);
  const size_t pixelBytes = opaque ? 3 : 4;
  size = FrameDeflate::Compress(rows.data(), rows.size(), w * pixelBytes + 1, pixelBytes, packed);
  return packed.data();
}

bool Put(std::FILE* file, const void* bytes, size_t size) { return std::fwrite(bytes, 1, size, file) == size; }

// The file in three pieces (signature, header and the image chunk's start;
// the packed rows; the image chunk's check and the end), so that the packed
// rows are written from where they were packed rather than copied first.
bool PutPng(std::FILE* file, const Pixels& p) {
  size_t size = 0;
  bool opaque = false;
  const std::uint8_t* packed = PackedRows(p, size, opaque);
  if (size > 0x7fffffffu) return false;  // more than a PNG chunk can hold
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> head(std::begin(kSignature), std::end(kSignature));
  std::vector<std::uint8_t> h;
  Put32(h, static_cast<std::uint32_t>(p.width));
  Put32(h, static_cast<std::uint32_t>(p.height));
  // 8 bits, RGB or RGBA, deflate, filtered by row, not interlaced
  h.insert(h.end(), {8, static_cast<std::uint8_t>(opaque ? 2 : 6), 0, 0, 0});
  Chunk(head, "IHDR", h.data(), h.size());
  Put32(head, static_cast<std::uint32_t>(size));
  head.insert(head.end(), {'I', 'D', 'A', 'T'});
  std::vector<std::uint8_t> tail;
  Put32(tail, libdeflate_crc32(libdeflate_crc32(0, head.data() + head.size() - 4, 4), packed, size));
  Chunk(tail, "IEND", nullptr, 0);
  return Put(file, head.data(), head.size()) && Put(file, packed, size) && Put(file, tail.data(), tail.size());
}
}  // namespace

std::FILE* OpenPngFile(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) error = "cannot write " + path + ": " + std::strerror(errno);
  return file;
}

bool WritePngTo(std::FILE* file, const Pixels& pixels, const std::string& path, std::string& error) {
  bool ok = PutPng(file, pixels);
  if (!ok) error = "cannot write " + path + ": " + (std::ferror(file) ? std::strerror(errno) : "the picture could not be encoded");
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
