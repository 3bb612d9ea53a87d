#include "platform/render/rgb_row.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VT_RGB_ROW_SSSE3 1
#endif

namespace {
// Four pixels at a time where the bytes allow: sixteen in, twelve out.
void PortableRgbRow(const std::uint8_t* in, std::uint8_t* out, size_t width, std::uint8_t& alpha) {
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

#ifdef VT_RGB_ROW_SSSE3
// One byte shuffle packs four pixels: several times faster than shifting
// words, which matters for a frame's two million pixels. Sixteen bytes are
// stored for every twelve, so the last few pixels go the portable way.
__attribute__((target("ssse3"))) void Ssse3RgbRow(const std::uint8_t* in, std::uint8_t* out, size_t width,
                                                  std::uint8_t& alpha) {
  const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  __m128i all = _mm_set1_epi32(-1);
  size_t x = 0;
  for (; x + 8 <= width; x += 4, in += 16, out += 12) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    all = _mm_and_si128(all, four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(four, pack));
  }
  alignas(16) std::uint32_t lanes[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), all);
  alpha &= static_cast<std::uint8_t>((lanes[0] & lanes[1] & lanes[2] & lanes[3]) >> 24);
  PortableRgbRow(in, out, width - x, alpha);
}
#endif
}  // namespace

void RgbRow(const std::uint8_t* in, std::uint8_t* out, size_t width, std::uint8_t& alpha) {
#ifdef VT_RGB_ROW_SSSE3
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  if (ssse3) return Ssse3RgbRow(in, out, width, alpha);
#endif
  PortableRgbRow(in, out, width, alpha);
}
