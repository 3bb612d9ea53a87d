#include "platform/render/rgb_row.h"

#include <bit>
#include <cstring>

// Four pixels at a time where the bytes allow: sixteen in, twelve out.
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
