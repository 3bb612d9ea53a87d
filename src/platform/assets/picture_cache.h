#pragma once
// Vector pictures rasterised once are kept on disk under the data folder, by
// the file's content and the size drawn, so that the next launch draws them
// without rasterising again. The pixels are kept exactly (LZ4-packed), so a
// picture from the cache is the very picture the rasteriser made.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace PictureCache {
// The folder the cache lives in: picture-cache under the data folder, or none
// (nothing kept) while no data folder is set.
std::string Folder();
// The picture of svg at width x height, RGBA, when it was kept; null otherwise
// (a damaged entry counts as none).
SDL_Surface* Load(const std::vector<std::uint8_t>& svg, int width, int height);
// The same in two steps, for pixels to be unpacked straight into a texture:
// the entry's packed bytes (false when none is kept) and whether every pixel
// is opaque, then the RGBA rows (false when the entry is damaged or the rows
// are not tightly packed).
bool Read(const std::vector<std::uint8_t>& svg, int width, int height, std::vector<std::uint8_t>& packed, bool& opaque);
bool Unpack(const std::vector<std::uint8_t>& packed, int width, int height, void* pixels, int pitch);
// Whether every pixel of an RGBA picture is opaque.
bool Opaque(const SDL_Surface* rgba);
// Keeps a picture just rasterised; a failure to write only costs the next launch time.
void Store(const std::vector<std::uint8_t>& svg, int width, int height, const SDL_Surface* rgba);
}  // namespace PictureCache
