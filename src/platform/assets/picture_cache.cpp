#include "platform/assets/picture_cache.h"

#include <SDL.h>
#include <libdeflate.h>
#include <lz4.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/engine/data_dir.h"

namespace fs = std::filesystem;

namespace {
// Entries are LZ4 blocks: a picture is read back each time a view shows it,
// and LZ4 unpacks it about three times faster than deflate, for a cache about
// a sixth larger. Entries of the older deflated kind ("01") count as none and
// are written again when their picture is next rasterised.
constexpr char kMagic[8] = {'V', 'T', 'P', 'I', 'C', 'T', '0', '2'};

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
  std::uint32_t check;  // Adler-32 of the packed bytes: LZ4 itself would unpack damaged bytes without a word
  std::uint32_t unused;
};

std::uint32_t Check(const std::vector<std::uint8_t>& packed, size_t size) {
  return libdeflate_adler32(1, packed.data(), size);
}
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
  return in.read(reinterpret_cast<char*>(packed.data()), static_cast<std::streamsize>(packed.size())) &&
         Check(packed, packed.size()) == h.check;
}

bool PictureCache::Unpack(const std::vector<std::uint8_t>& packed, int width, int height, void* pixels, int pitch) {
  if (width <= 0 || height <= 0 || pitch != width * 4 || packed.size() > static_cast<size_t>(LZ4_MAX_INPUT_SIZE)) return false;
  const size_t expected = static_cast<size_t>(pitch) * static_cast<size_t>(height);
  if (expected > static_cast<size_t>(LZ4_MAX_INPUT_SIZE)) return false;
  const int made = LZ4_decompress_safe(reinterpret_cast<const char*>(packed.data()), static_cast<char*>(pixels),
                                       static_cast<int>(packed.size()), static_cast<int>(expected));
  return made == static_cast<int>(expected);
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
  if (raw > static_cast<size_t>(LZ4_MAX_INPUT_SIZE)) return;
  std::vector<std::uint8_t> packed(static_cast<size_t>(LZ4_compressBound(static_cast<int>(raw))));
  const int packedSize = LZ4_compress_default(static_cast<const char*>(rgba->pixels), reinterpret_cast<char*>(packed.data()),
                                              static_cast<int>(raw), static_cast<int>(packed.size()));
  if (packedSize <= 0) return;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.width = width;
  h.height = height;
  h.packed = static_cast<std::uint64_t>(packedSize);
  h.check = Check(packed, static_cast<size_t>(packedSize));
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
