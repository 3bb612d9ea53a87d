#include "platform/render/picture_memory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {
void FillPattern(void* block, size_t size, std::uint8_t seed) {
  auto* p = static_cast<std::uint8_t*>(block);
  for (size_t i = 0; i < size; i += 4093) p[i] = static_cast<std::uint8_t>(seed + i);
  p[size - 1] = seed;
}

bool HoldsPattern(const void* block, size_t size, std::uint8_t seed) {
  const auto* p = static_cast<const std::uint8_t*>(block);
  for (size_t i = 0; i < size; i += 4093)
    if (p[i] != static_cast<std::uint8_t>(seed + i)) return false;
  return p[size - 1] == seed;
}
}  // namespace

// SDL's blocks keep their bytes whichever allocator made them: blocks made
// before the huge-page memory took over are still freed and grown rightly,
// and large ones made after it grow, shrink and start zeroed as SDL expects,
// also when they reuse a block given back.
TEST(PictureMemoryTest, SdlBlocksKeepTheirBytesAcrossTheSwitchAndWhenGrownOrShrunk) {
  constexpr size_t kMiB = size_t(1) << 20;
  void* smallBefore = SDL_malloc(100);
  void* largeBefore = SDL_malloc(3 * kMiB);
  ASSERT_TRUE(smallBefore && largeBefore);
  FillPattern(largeBefore, 3 * kMiB, 1);

  PictureMemory::Install();
  PictureMemory::Install();  // a second call changes nothing
  EXPECT_TRUE(PictureMemory::Installed());

  largeBefore = SDL_realloc(largeBefore, 7 * kMiB);
  ASSERT_NE(largeBefore, nullptr);
  EXPECT_TRUE(HoldsPattern(largeBefore, 3 * kMiB, 1)) << "a block from before, grown";

  void* large = SDL_malloc(5 * kMiB);
  ASSERT_NE(large, nullptr);
  FillPattern(large, 5 * kMiB, 2);
  large = SDL_realloc(large, 11 * kMiB);
  ASSERT_NE(large, nullptr);
  EXPECT_TRUE(HoldsPattern(large, 5 * kMiB, 2)) << "grown";
  FillPattern(large, 11 * kMiB, 3);
  large = SDL_realloc(large, 64);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(static_cast<std::uint8_t*>(large)[0], 3) << "shrunk to a small block";

  auto* zeroed = static_cast<std::uint8_t*>(SDL_calloc(3, kMiB));
  ASSERT_NE(zeroed, nullptr);
  size_t nonZero = 0;
  for (size_t i = 0; i < 3 * kMiB; ++i) nonZero += zeroed[i] != 0;
  EXPECT_EQ(nonZero, 0u);

  // A surface (how textures and frames get their pixels) is a large block too.
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_XBGR8888);
  ASSERT_NE(frame, nullptr);
  FillPattern(frame->pixels, static_cast<size_t>(frame->pitch) * 1080, 4);
  EXPECT_TRUE(HoldsPattern(frame->pixels, static_cast<size_t>(frame->pitch) * 1080, 4));
  SDL_FreeSurface(frame);

  SDL_free(zeroed);
  SDL_free(large);
  SDL_free(largeBefore);
  SDL_free(smallBefore);
}
