#pragma once
// A row of 32-bit pixels (red, green, blue, alpha) as the 24-bit RGB a PNG
// row holds.
#include <cstddef>
#include <cstdint>

// The row's `width` pixels from `in` as RGB into `out`, their alpha ANDed
// into `alpha` (so that it stays 0xff only while every pixel is opaque).
void RgbRow(const std::uint8_t* in, std::uint8_t* out, size_t width, std::uint8_t& alpha);
