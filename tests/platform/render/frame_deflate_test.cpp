#include "platform/render/frame_deflate.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {
struct DeflateCase {
  std::string name;
  std::vector<std::uint8_t> data;
  size_t rowBytes, pixelBytes;
};

// Rows of a cartoon frame: flat colours, a slanted edge, a smooth shading
// and a few noisy pixels, so that every kind of repeat is met.
std::vector<std::uint8_t> FrameLikeRows(size_t width, size_t height, size_t pixelBytes) {
  const size_t row = width * pixelBytes + 1;
  std::vector<std::uint8_t> d(row * height);
  std::mt19937 noise(7);
  for (size_t y = 0; y < height; ++y) {
    d[y * row] = 0;
    for (size_t x = 0; x < width; ++x)
      for (size_t c = 0; c < pixelBytes; ++c) {
        std::uint8_t v = x + y / 2 < width / 2 ? static_cast<std::uint8_t>(40 + 60 * c) : static_cast<std::uint8_t>(200 - 30 * c);
        if (y > height / 2) v = static_cast<std::uint8_t>((x * 255) / width + c);
        if (y % 17 == 3 && x % 29 == 5) v = static_cast<std::uint8_t>(noise());
        d[y * row + 1 + x * pixelBytes + c] = v;
      }
  }
  return d;
}

std::vector<std::uint8_t> RandomBytes(size_t size) {
  std::mt19937 r(11);
  std::vector<std::uint8_t> d(size);
  for (auto& b : d) b = static_cast<std::uint8_t>(r());
  return d;
}

// A frame's 32-bit pixels (red, green, blue, a fourth byte that must not
// matter), rows `pitch` bytes apart, and the PNG rows they make.
struct Frame {
  size_t width, height, pitch;
  std::vector<std::uint8_t> pixels, rows;
};

Frame FrameOf(const std::vector<std::uint8_t>& rgbRows, size_t width, size_t height, size_t padding) {
  Frame f{width, height, width * 4 + padding, {}, rgbRows};
  f.pixels.assign(f.pitch * height, 0x5A);
  for (size_t y = 0; y < height; ++y)
    for (size_t x = 0; x < width; ++x) {
      std::memcpy(&f.pixels[y * f.pitch + x * 4], &rgbRows[y * (width * 3 + 1) + 1 + x * 3], 3);
      f.pixels[y * f.pitch + x * 4 + 3] = static_cast<std::uint8_t>(x * 7 + y);
    }
  return f;
}

// The zlib stream inflated by an independent decoder, or nullopt when it is
// not a valid stream of at most `most` bytes.
std::optional<std::vector<std::uint8_t>> Inflated(const std::uint8_t* packed, size_t size, size_t most) {
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  if (!inflater) return std::nullopt;
  std::vector<std::uint8_t> back(most + 1);
  size_t got = 0;
  const bool ok = libdeflate_zlib_decompress(inflater, packed, size, back.data(), back.size(), &got) == LIBDEFLATE_SUCCESS;
  libdeflate_free_decompressor(inflater);
  if (!ok) return std::nullopt;
  back.resize(got);
  return back;
}

}  // namespace

// Whatever is packed comes back exactly through an independent inflater, in
// a stream of ordinary size: flat frames shrink to a sliver, noise is stored
// no larger than itself.
TEST(FrameDeflateTest, EveryInputComesBackExactlyFromAnOrdinaryZlibStream) {
  const std::vector<DeflateCase> cases = {
      {"empty", {}, 4, 3},
      {"shorter than a repeat", {1, 2, 3}, 4, 3},
      {"one flat colour, runs past the longest repeat", std::vector<std::uint8_t>(3 * 5761, 9), 5761, 3},
      {"frame-like RGB rows", FrameLikeRows(640, 120, 3), 640 * 3 + 1, 3},
      {"frame-like RGBA rows", FrameLikeRows(300, 90, 4), 300 * 4 + 1, 4},
      {"rows too long to look up at", FrameLikeRows(12000, 6, 3), 12000 * 3 + 1, 3},
      {"noise, over many stored blocks", RandomBytes(300000), 1001, 4},
  };
  FrameDeflate::Bytes packed(3, 0xAB);  // a reused buffer: old bytes must not matter
  for (const DeflateCase& c : cases) {
    const size_t size = FrameDeflate::Compress(c.data.data(), c.data.size(), c.rowBytes, c.pixelBytes, packed);
    ASSERT_GE(packed.size(), size) << c.name;
    EXPECT_EQ(Inflated(packed.data(), size, c.data.size()), c.data) << c.name;
    EXPECT_LE(size, c.data.size() + c.data.size() / 1000 + 16) << c.name;
    if (c.name.rfind("one flat", 0) == 0 || c.name.rfind("frame-like", 0) == 0) {
      EXPECT_LT(size, c.data.size() / 8) << c.name << " should pack well";
    }
  }
}

// Code lengths stay within the limit however skewed the counts (Fibonacci
// counts make the deepest trees), and always make a complete code.
TEST(FrameDeflateTest, CodeLengthsAreLimitedAndComplete) {
  struct Lengths {
    std::string name;
    std::vector<std::uint32_t> counts;
    int limit;
  };
  std::vector<std::uint32_t> fibonacci(30), unseenBetween(286, 0), even(286, 5);
  fibonacci[0] = fibonacci[1] = 1;
  for (size_t i = 2; i < fibonacci.size(); ++i) fibonacci[i] = fibonacci[i - 1] + fibonacci[i - 2];
  unseenBetween[3] = 1000, unseenBetween[200] = 1, unseenBetween[285] = 7;
  const std::vector<Lengths> cases = {{"fibonacci, 15 bits", fibonacci, 15},
                                      {"fibonacci, 7 bits", std::vector<std::uint32_t>(fibonacci.begin(), fibonacci.begin() + 19), 7},
                                      {"a few seen among many", unseenBetween, 15},
                                      {"all alike", even, 15}};
  for (const Lengths& c : cases) {
    std::vector<std::uint8_t> lengths(c.counts.size(), 99);
    FrameDeflate::CodeLengths(c.counts.data(), static_cast<int>(c.counts.size()), c.limit, lengths.data());
    double kraft = 0;
    for (size_t s = 0; s < lengths.size(); ++s) {
      EXPECT_EQ(lengths[s] == 0, c.counts[s] == 0) << c.name << ", symbol " << s;
      EXPECT_LE(lengths[s], c.limit) << c.name << ", symbol " << s;
      if (lengths[s]) kraft += 1.0 / static_cast<double>(1u << lengths[s]);
    }
    EXPECT_DOUBLE_EQ(kraft, 1.0) << c.name;
  }
}

// A frame packed from its pixels a few rows at a time gives exactly the
// stream its rows give packed whole, however its rows lie and however far
// it runs past the rows kept at hand: noise (stored blocks, made again from
// the pixels), a frame several times the size of what is kept, rows too
// long to look up at, padded rows, a single pixel.
TEST(FrameDeflateTest, AFramePackedFromItsPixelsGivesTheStreamOfItsRows) {
  struct FrameCase {
    std::string name;
    Frame frame;
  };
  auto noise = [](size_t width, size_t height) {
    std::vector<std::uint8_t> rows = RandomBytes((width * 3 + 1) * height);
    for (size_t y = 0; y < height; ++y) rows[y * (width * 3 + 1)] = 0;
    return rows;
  };
  const std::vector<FrameCase> cases = {
      {"frame-like, many times the rows kept at hand", FrameOf(FrameLikeRows(900, 400, 3), 900, 400, 0)},
      {"noise, stored blocks", FrameOf(noise(300, 260), 300, 260, 0)},
      {"rows too long to look up at", FrameOf(FrameLikeRows(12000, 9, 3), 12000, 9, 0)},
      {"padded rows", FrameOf(FrameLikeRows(333, 70, 3), 333, 70, 20)},
      {"a single pixel", FrameOf(FrameLikeRows(1, 1, 3), 1, 1, 0)},
  };
  FrameDeflate::Bytes whole, pieces;
  for (const FrameCase& c : cases) {
    const Frame& f = c.frame;
    const size_t wholeSize = FrameDeflate::Compress(f.rows.data(), f.rows.size(), f.width * 3 + 1, 3, whole);
    const size_t size = FrameDeflate::CompressFrame(f.pixels.data(), f.width, f.height, f.pitch, pieces);
    ASSERT_EQ(size, wholeSize) << c.name;
    EXPECT_TRUE(std::equal(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(size), whole.begin())) << c.name;
    EXPECT_EQ(Inflated(pieces.data(), size, f.rows.size()), f.rows) << c.name;
  }
}
