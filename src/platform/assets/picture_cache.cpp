#include "platform/assets/picture_cache.h"

#include <SDL.h>
#include <libdeflate.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/engine/data_dir.h"

namespace fs = std::filesystem;

namespace {
constexpr char kMagic[8] = {'V', 'T', 'P', 'I', 'C', 'T', '0', '1'};

std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

std::string EntryPath(const std::vector<std::uint8_t>& svg, int width, int height) {
  const std::string folder = PictureCache::Folder();
  if (folder.empty()) return {};
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%zu-%dx%d.pic", static_cast<unsigned long long>(Fnv1a(svg)), svg.size(), width,
                height);
  return folder + "/" + name;
}

struct Header {
  char magic[8];
  std::int32_t width, height;
  std::uint64_t packed;
};
}  // namespace

std::string PictureCache::Folder() {
  const std::string& data = DataDir::Path();
  return data.empty() ? std::string() : data + "/picture-cache";
}

bool PictureCache::Read(const std::vector<std::uint8_t>& svg, int width, int height, std::vector<std::uint8_t>& packed) {
  const std::string path = EntryPath(svg, width, height);
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 ||
      h.width != width || h.height != height || h.packed > (1ull << 31))
    return false;
  packed.resize(h.packed);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(packed.data()), static_cast<std::streamsize>(packed.size())));
}

bool PictureCache::Unpack(const std::vector<std::uint8_t>& packed, int width, int height, void* pixels, int pitch) {
  if (width <= 0 || height <= 0 || pitch != width * 4) return false;
  // Pictures are read back on the renderer's thread: libdeflate inflates
  // them several times faster than zlib.
  const size_t expected = static_cast<size_t>(pitch) * static_cast<size_t>(height);
  thread_local const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> unpacker(
      libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
  return unpacker && libdeflate_zlib_decompress(unpacker.get(), packed.data(), packed.size(), pixels, expected, nullptr) ==
                         LIBDEFLATE_SUCCESS;
}

SDL_Surface* PictureCache::Load(const std::vector<std::uint8_t>& svg, int width, int height) {
  std::vector<std::uint8_t> packed;
  if (!Read(svg, width, height, packed)) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (s && !Unpack(packed, width, height, s->pixels, s->pitch)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

void PictureCache::Store(const std::vector<std::uint8_t>& svg, int width, int height, const SDL_Surface* rgba) {
  const std::string path = EntryPath(svg, width, height);
  if (path.empty() || !rgba || rgba->w != width || rgba->h != height || rgba->format->format != SDL_PIXELFORMAT_RGBA32) return;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const size_t raw = static_cast<size_t>(rgba->pitch) * static_cast<size_t>(height);
  const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> packer(libdeflate_alloc_compressor(2),
                                                                                        libdeflate_free_compressor);
  if (!packer) return;
  std::vector<std::uint8_t> packed(libdeflate_zlib_compress_bound(packer.get(), raw));
  const size_t packedSize = libdeflate_zlib_compress(packer.get(), rgba->pixels, raw, packed.data(), packed.size());
  if (packedSize == 0) return;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.width = width;
  h.height = height;
  h.packed = packedSize;
  // Written aside and renamed, so that another launch never reads half an entry.
  const std::string part = path + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packedSize));
    if (!out) {
      out.close();
      fs::remove(part, ec);
      return;
    }
  }
  fs::rename(part, path, ec);
  if (ec) fs::remove(part, ec);
}
