#pragma once
// A fast deflate made for the game's frames: it looks for repeats only at the
// pixel before and the pixel above, which is where the flat colours and
// outlines of a cartoon frame repeat, and codes the rest with Huffman tables
// made for each block. Several times faster than a general deflate at its
// fastest level, and about as small on these pictures; the stream is
// ordinary zlib, readable by any decoder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace FrameDeflate {
// Bytes that are written before they are read: growing the buffer leaves the
// new bytes as they are (a large buffer's pages untouched until written).
template <class T>
struct Uninitialised : std::allocator<T> {
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using Bytes = std::vector<std::uint8_t, Uninitialised<std::uint8_t>>;

// Compresses `size` bytes of rows `rowBytes` long (a row's filter byte
// included) and `pixelBytes` per pixel into a zlib stream at the start of
// `out`, which grows when it is too small and is otherwise reused as it is;
// gives the stream's length.
size_t Compress(const std::uint8_t* data, size_t size, size_t rowBytes, size_t pixelBytes, Bytes& out);
// The same stream for the PNG rows of an opaque frame (each a zero filter
// byte, then RGB for every pixel), made from its 32-bit pixels (red, green,
// blue and an ignored fourth byte; `height` rows `pitch` bytes apart) a few
// rows at a time as they are packed, never all at once.
size_t CompressFrame(const std::uint8_t* pixels, size_t width, size_t height, size_t pitch, Bytes& out);
// The most bytes Compress can need for size bytes.
size_t Bound(size_t size);

// Huffman code lengths for the counts of n symbols (n <= kMaxCodes), none
// longer than limit bits; symbols never seen get none.
constexpr int kMaxCodes = 286;
void CodeLengths(const std::uint32_t* counts, int n, int limit, std::uint8_t* lengths);
}  // namespace FrameDeflate
