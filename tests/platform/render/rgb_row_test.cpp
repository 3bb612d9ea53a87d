#include "platform/render/rgb_row.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Every width, around the four-at-a-time steps and the last pixels done one
// by one, gives exactly the pixels' RGB and nothing past them; the alpha
// seen stays opaque only while every pixel is, wherever the translucent one lies.
TEST(RgbRowTest, GivesEachPixelsRgbAndNoticesAnyTranslucentPixel) {
  for (size_t width : {0, 1, 3, 4, 5, 7, 8, 9, 11, 12, 13, 16, 17, 1920}) {
    for (long translucent = -1; translucent < static_cast<long>(width); translucent += width > 20 ? 613 : 1) {
      std::vector<std::uint8_t> in(width * 4);
      for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<std::uint8_t>(i * 37 + 11);
      for (size_t x = 0; x < width; ++x) in[x * 4 + 3] = x == static_cast<size_t>(translucent) ? 0xfe : 0xff;
      std::vector<std::uint8_t> out(width * 3 + 16, 0xAA);
      std::uint8_t alpha = 0xff;
      RgbRow(in.data(), out.data(), width, alpha);
      for (size_t x = 0; x < width; ++x)
        for (size_t c = 0; c < 3; ++c) ASSERT_EQ(out[x * 3 + c], in[x * 4 + c]) << "width " << width << ", pixel " << x;
      for (size_t i = width * 3; i < out.size(); ++i) ASSERT_EQ(out[i], 0xAA) << "width " << width << ": written past the row";
      EXPECT_EQ(alpha, translucent < 0 ? 0xff : 0xfe) << "width " << width << ", translucent pixel " << translucent;
    }
  }
}
