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
// a sixth larger. An entry also says whether its picture is opaque, which
// lets an opaque picture be copied without blending. Entries of the older
// kinds (deflated "01", LZ4 without that word "02") count as none and are
// written again when their picture is next rasterised.
constexpr char kMagic[8] = {'V', 'T', 'P', 'I', 'C', 'T', '0', '3'};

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
  std::uint32_t check;  // Adler-32 of the flags and packed bytes: LZ4 itself would unpack damaged bytes without a word
  std::uint32_t flags;  // kOpaque or none
};
constexpr std::uint32_t kOpaque = 1;  // every pixel opaque

// Over the flags and the packed bytes: a changed byte in either counts as damage.
std::uint32_t Check(std::uint32_t flags, const std::vector<std::uint8_t>& packed, size_t size) {
  return libdeflate_adler32(libdeflate_adler32(1, &flags, sizeof flags), packed.data(), size);
}
}  // namespace

std::string PictureCache::Folder() {
  const std::string& data = DataDir::Path();
  return data.empty() ? std::string() : data + "/picture-cache";
}

bool PictureCache::Read(const std::vector<std::uint8_t>& svg, int width, int height, std::vector<std::uint8_t>& packed,
                        bool& opaque) {
  const std::string path = EntryPath(svg, width, height);
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 ||
      h.width != width || h.height != height || h.packed > (1ull << 31))
    return false;
  packed.resize(h.packed);
  opaque = (h.flags & kOpaque) != 0;
  return in.read(reinterpret_cast<char*>(packed.data()), static_cast<std::streamsize>(packed.size())) &&
         Check(h.flags, packed, packed.size()) == h.check;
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
  bool opaque = false;
  if (!Read(svg, width, height, packed, opaque)) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (s && !Unpack(packed, width, height, s->pixels, s->pitch)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool PictureCache::Opaque(const SDL_Surface* rgba) {
  if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  std::uint8_t all = 0xff;
  for (int y = 0; y < rgba->h; ++y) {
    const std::uint8_t* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) all &= row[4 * x + 3];
    if (all != 0xff) return false;
  }
  return true;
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
  h.flags = Opaque(rgba) ? kOpaque : 0;
  h.check = Check(h.flags, packed, static_cast<size_t>(packedSize));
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
