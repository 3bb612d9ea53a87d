// Breaking text into lines, with a stand-in measure (one unit per byte) and
// with the real font.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/fonts.h"
#include "platform/render/text_cache.h"
#include "platform/render/text_layout.h"

namespace {
float Bytes(std::string_view s) { return static_cast<float>(s.size()); }
using Lines = std::vector<std::string>;
}  // namespace

// A width of 0 sets no limit, and text exactly as wide as the limit stays whole. With width 8, "a
// long" measures 6 and adding " line" would make 11, so the line ends there and the space at the
// break is dropped. The rest of a split word shares its line with what follows: at width 5
// "unbreakable" leaves "e", and "e cd" measures 4.
TEST(TextLayout, LinesBreakAtNewlinesAndBetweenWordsThatWouldNotFit) {
  struct Case {
    const char* text;
    float width;
    Lines lines;
  } cases[] = {
      {"Good Job,\nsurgeon!", 0, {"Good Job,", "surgeon!"}},
      {"one\n\nthree", 0, {"one", "", "three"}},
      {"trailing\n", 0, {"trailing", ""}},
      {"a long line of words", 0, {"a long line of words"}},
      {"a long line of words", 8, {"a long", "line of", "words"}},
      {"fits exactly", 12, {"fits exactly"}},
      {"tiny", 2, {"ti", "ny"}},                   // a word longer than a line breaks between letters
      {"ab unbreakable cd", 5, {"ab", "unbre", "akabl", "e cd"}},
      {"Time: 12\nHeart rate: 80", 10, {"Time: 12", "Heart", "rate: 80"}},
      {"", 5, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(BreakLines(c.text, c.width, Bytes), c.lines) << c.text;
}

TEST(TextLayout, CharactersOfMoreThanOneByteAreNotSplit) {
  // The text measures 6 against a width of 4, so two letters fill the first line and the third
  // moves down whole.
  const Lines lines = BreakLines("\xC3\xA9\xC3\xA9\xC3\xA9", 4, Bytes);  // three two-byte letters
  EXPECT_EQ(lines, (Lines{"\xC3\xA9\xC3\xA9", "\xC3\xA9"}));
}

TEST(TextLayout, TheFontDrawsEachLineBelowTheLast) {
  ASSERT_FALSE(Fonts::FileFor(false).empty()) << "the DejaVu fonts are needed (fonts-dejavu-core)";
  SDL_Surface* one = RasteriseText("Play", false, 32, 0, 0, 1);
  SDL_Surface* two = RasteriseText("Play\nAgain", true, 32, 0, 0, 1);
  // Width 90 forces the break at the space, where the 0 used above lets a line run on.
  SDL_Surface* wrapped = RasteriseText("Play Again", false, 32, 90, 0, 1);
  ASSERT_TRUE(one && two && wrapped);
  // More than one and a half times the single line's height can only come from a second line.
  EXPECT_GT(two->h, one->h * 3 / 2);
  EXPECT_GT(wrapped->h, one->h * 3 / 2);
  EXPECT_LE(wrapped->w, 90);
  // Empty text gives no surface at all, so callers must expect null here.
  EXPECT_EQ(RasteriseText("", false, 32, 0, 0, 1), nullptr);
  SDL_FreeSurface(one);
  SDL_FreeSurface(two);
  SDL_FreeSurface(wrapped);
}
