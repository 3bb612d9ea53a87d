#include "platform/render/png_file.h"

#include <SDL.h>
#include <libdeflate.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/render/frame_deflate.h"
#include "platform/render/picture_memory.h"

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

// One row's pixels as RGB, their alpha ANDed into `alpha`; four pixels at a
// time where the bytes allow: sixteen in, twelve out.
void RgbRow(const std::uint8_t* in, std::uint8_t* out, size_t width, std::uint8_t& alpha) {
  size_t x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::uint32_t all = 0xffffffffu;
    for (; x + 4 <= width; x += 4, in += 16, out += 12) {
      std::uint32_t q[4];
      std::memcpy(q, in, 16);
      all &= q[0] & q[1] & q[2] & q[3];
      const std::uint32_t packed[3] = {(q[0] & 0xffffffu) | (q[1] << 24), ((q[1] >> 8) & 0xffffu) | (q[2] << 16),
                                       ((q[2] >> 16) & 0xffu) | (q[3] << 8)};
      std::memcpy(out, packed, 12);
    }
    alpha &= static_cast<std::uint8_t>(all >> 24);
  }
  for (; x < width; ++x, in += 4, out += 3) {
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    alpha &= in[3];
  }
}

// Every row unfiltered: deflate finds the game's flat colours and smooth
// shading as repeats of the pixels before, packing them smaller than after
// a "sub" filter, and the copy is cheaper than filtering. A frame that is
// opaque everywhere (as the game's are) is written without its alpha, a
// quarter less to pack. The rows go into a buffer kept by the encoding
// thread, so that each screenshot does not fault in fresh pages.
const std::vector<std::uint8_t>& Rows(const Pixels& p, bool& opaque) {
  if (!p.rows.empty()) {
    opaque = true;
    return p.rows;
  }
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
}  // namespace

void ReadOpaqueRows(const std::uint8_t* pixels, int width, int height, size_t pitch, Pixels& out) {
  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  out.width = width;
  out.height = height;
  out.rgba.clear();
  Grow(out.rows, (w * 3 + 1) * h);
  out.rows.resize((w * 3 + 1) * h);
  std::uint8_t alpha = 0xff;
  for (size_t y = 0; y < h; ++y) {
    std::uint8_t* row = out.rows.data() + (w * 3 + 1) * y;
    *row = 0;
    RgbRow(pixels + pitch * y, row + 1, w, alpha);
  }
}

std::vector<std::uint8_t> EncodePng(const Pixels& p) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
  bool opaque = false;
  const std::vector<std::uint8_t>& rows = Rows(p, opaque);
  std::vector<std::uint8_t> h;
  Put32(h, static_cast<std::uint32_t>(p.width));
  Put32(h, static_cast<std::uint32_t>(p.height));
  // 8 bits, RGB or RGBA, deflate, filtered by row, not interlaced
  h.insert(h.end(), {8, static_cast<std::uint8_t>(opaque ? 2 : 6), 0, 0, 0});
  Chunk(out, "IHDR", h.data(), h.size());

  // Packed into a buffer kept by the encoding thread.
  thread_local std::vector<std::uint8_t> packed;
  Grow(packed, FrameDeflate::Bound(rows.size()));
  const size_t pixelBytes = opaque ? 3 : 4;
  const size_t packedSize =
      FrameDeflate::Compress(rows.data(), rows.size(), static_cast<size_t>(p.width) * pixelBytes + 1, pixelBytes, packed);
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
  const std::vector<std::uint8_t> bytes = EncodePng(pixels);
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
