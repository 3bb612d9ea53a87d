// Pictures by resource path: where they are read from, their sizes, the
// cache, and what a missing or broken picture gives.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/assets/resources.h"
#include "platform/assets/sprite.h"
#include "platform/assets/sprite_field.h"
#include "platform/engine/log.h"

namespace fs = std::filesystem;

namespace {
void Write(const fs::path& file, const std::string& text) {
  // An ofstream does not create folders; without this the write would fail silently.
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything loads it.
  std::ofstream(file, std::ios::binary) << text;
}

// The rectangle covers the whole picture, so any pixel inside it has the fill colour.
std::string Rect(int w, int h, const char* fill) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>";
}

// Counts lines, not occurrences: a line that holds the text twice still adds one.
int ErrorLinesWith(const std::string& text) {
  int n = 0;
  for (const std::string& line : Log::Lines())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // One folder per test and process: CTest runs the tests side by side.
    root_ = fs::path(testing::TempDir()) /
            ("resources_" + std::to_string(getpid()) + "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by an earlier run may have the same name.
    fs::remove_all(root_);
    Write(root_ / "art/Zoom_Gameplay_2/heart insides/heart/1.svg", Rect(200, 100, "#ff0000"));
    Write(root_ / "art/Menus/broken.svg", "<svg this is not finished");
    // This file really exists one level above art, so a path that climbs out would find a picture
    // if it were followed.
    Write(root_ / "secret.svg", Rect(10, 10, "#000000"));
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 0, 0, 255, 255));
    fs::create_directories(root_ / "art/Menus");
    IMG_SavePNG(png, (root_ / "art/Menus/blue.png").c_str());
    SDL_FreeSurface(png);
    Resources::SetContentRoot(root_.string());
  }
  void TearDown() override {
    // The content root is static and outlives the fixture. It is put back before the folder goes,
    // so no later test is left with a deleted root.
    Resources::SetContentRoot(VENTRICLE_CONTENT_DIR);
    fs::remove_all(root_);
  }

  fs::path root_;
};
}  // namespace

TEST_F(ResourcesTest, APathNamesAnSvgUnderArtWithItsSizeInPixelsAndWorldUnits) {
  Sprite* s = Resources::LoadSprite("Zoom_Gameplay_2/heart insides/heart/1");
  ASSERT_FALSE(s->missing());
  EXPECT_EQ(s->kind(), Sprite::Kind::Vector);
  EXPECT_EQ(s->file(), (root_ / "art/Zoom_Gameplay_2/heart insides/heart/1.svg").string());
  EXPECT_EQ(s->pixelSize(), Vec2(200, 100));
  // 200 by 100 pixels become 2 by 1 units, which is 100 pixels to a world unit.
  EXPECT_EQ(s->size(), Vec2(2, 1));
  EXPECT_EQ(s->pivot(), Vec2(0.5f, 0.5f));
  EXPECT_TRUE(Resources::Exists("Zoom_Gameplay_2/heart insides/heart/1"));
  EXPECT_FALSE(Resources::Exists("Zoom_Gameplay_2/heart insides/heart/2"));
}

TEST_F(ResourcesTest, APngIsFoundWhenThereIsNoSvg) {
  Sprite* s = Resources::LoadSprite("Menus/blue");
  ASSERT_FALSE(s->missing());
  EXPECT_EQ(s->kind(), Sprite::Kind::Bitmap);
  EXPECT_EQ(s->pixelSize(), Vec2(30, 20));
  std::string error;
  // The test frees the returned surface itself, so each call to Rasterise needs its own
  // SDL_FreeSurface.
  SDL_Surface* pixels = s->Rasterise(0, 0, error);
  ASSERT_NE(pixels, nullptr) << error;
  Uint8 r, g, b, a;
  // Reads the first pixel as one 32-bit value. SDL_GetRGBA sorts out the channel order from the
  // surface's format, but the cast needs four bytes per pixel.
  SDL_GetRGBA(static_cast<Uint32*>(pixels->pixels)[0], pixels->format, &r, &g, &b, &a);
  EXPECT_EQ(b, 255);
  EXPECT_EQ(r, 0);
  SDL_FreeSurface(pixels);
}

TEST_F(ResourcesTest, TheSamePathGivesTheSameSprite) {
  Sprite* a = Resources::LoadSprite("Zoom_Gameplay_2/heart insides/heart/1");
  // Comparing pointers shows that the second load came from the cache; equal contents would not
  // prove it.
  EXPECT_EQ(Resources::LoadSprite("Zoom_Gameplay_2/heart insides/heart/1"), a);
  EXPECT_NE(Resources::LoadSprite("Menus/blue"), a);
}

TEST_F(ResourcesTest, AMissingPictureIsAPlaceholderLoggedOnceWithPathAndFile) {
  Log::ClearLines();
  Sprite* s = Resources::LoadSprite("Menus/nothing_here");
  EXPECT_TRUE(s->missing());
  EXPECT_EQ(s->size(), Vec2(1, 1));
  // The placeholder is cached too. This second load must add no log line, which is why the count
  // below is 1 and not 2.
  EXPECT_EQ(Resources::LoadSprite("Menus/nothing_here"), s);
  EXPECT_EQ(ErrorLinesWith("\"Menus/nothing_here\""), 1);
  // With neither an SVG nor a PNG present, the message names the SVG file.
  EXPECT_TRUE(Log::Contains((root_ / "art/Menus/nothing_here.svg").string()));
}

TEST_F(ResourcesTest, ABrokenPictureIsAPlaceholderNamingTheFile) {
  Log::ClearLines();
  Sprite* s = Resources::LoadSprite("Menus/broken");
  // The file is found but holds no complete svg tag, so it ends as a placeholder just like an
  // absent one.
  EXPECT_TRUE(s->missing());
  EXPECT_EQ(ErrorLinesWith("broken.svg"), 1);
}

// Pictures the rasteriser would hang on or that would give sizes no picture
// has are refused when they load, naming the file and the cause.
TEST_F(ResourcesTest, APictureTheGameCannotDrawSafelyIsRefusedWhenItLoads) {
  struct Case {
    const char* name;
    std::string svg;
    const char* cause;
  };
  // The size here is valid, so only the dash attribute can cause the refusal. The line is about 28
  // units long, and dashes and gaps of 0.0001 would cut it into some 280,000 pieces.
  const std::string dashed = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\"><path d=\"M0 0 L20 20\" "
                             "stroke=\"#000\" stroke-dasharray=\"0.0001\"/></svg>";
  // The sizes fail in different ways: inf is not finite, 1e39 is beyond the largest float (about
  // 3.4e38), and 1e30 fits a float but is still refused, so being finite is not enough.
  const std::vector<Case> cases = {
      {"dashed", dashed, "uses stroke-dasharray"},
      {"infinite", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"inf\" height=\"10\"></svg>", "no <svg> element with a width"},
      {"huge", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1e30\" height=\"10\"></svg>", "no <svg> element with a width"},
      {"huge-box", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1e39 10\"></svg>", "no <svg> element with a width"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own file name because sprites are cached by path; a shared name would
    // return the first case's result.
    Write(root_ / "art/Bad" / (std::string(c.name) + ".svg"), c.svg);
    // Clearing inside the loop makes the counts below belong to this case alone. The last three
    // cases share a cause, so their lines would otherwise add up.
    Log::ClearLines();
    EXPECT_TRUE(Resources::LoadSprite(std::string("Bad/") + c.name)->missing());
    EXPECT_EQ(ErrorLinesWith(std::string(c.name) + ".svg"), 1);
    EXPECT_EQ(ErrorLinesWith(c.cause), 1);
  }
}

TEST_F(ResourcesTest, APathCannotLeaveTheArtFolder) {
  Log::ClearLines();
  // The third path starts inside art and then climbs: Menus/.. is art again, and the next step up
  // reaches the root where secret.svg lies.
  for (const char* path : {"../secret", "/etc/passwd", "Menus/../../secret", ""}) {
    EXPECT_TRUE(Resources::LoadSprite(path)->missing()) << path;
    EXPECT_FALSE(Resources::Exists(path)) << path;
  }
  EXPECT_TRUE(Log::Contains("must stay inside"));
}

TEST_F(ResourcesTest, AVectorPictureRasterisesAtTheSizeAsked) {
  Sprite* s = Resources::LoadSprite("Zoom_Gameplay_2/heart insides/heart/1");
  std::string error;
  // Twice the picture's own 200 by 100, so the surface can only match if the drawing is scaled.
  SDL_Surface* big = s->Rasterise(400, 200, error);
  ASSERT_NE(big, nullptr) << error;
  EXPECT_EQ(big->w, 400);
  EXPECT_EQ(big->h, 200);
  Uint8 r, g, b, a;
  // Index 20200 in rows of 400 pixels is row 50, column 200, well inside the red rectangle. The
  // sum holds only while rows have no padding.
  SDL_GetRGBA(static_cast<Uint32*>(big->pixels)[200 * 100 + 200], big->format, &r, &g, &b, &a);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(a, 255);
  SDL_FreeSurface(big);
}

TEST_F(ResourcesTest, SpriteFieldsReadAPathAndCheckThatItExists) {
  using Traits = FieldTraits<Sprite*>;
  Sprite* s = nullptr;
  std::string error;
  ASSERT_TRUE(Traits::FromValue(Value::String("Menus/blue"), s, error));
  EXPECT_EQ(s, Resources::LoadSprite("Menus/blue"));
  EXPECT_EQ(Traits::ToValue(s).s, "Menus/blue");
  // A value of none is accepted and clears the pointer, which held the blue sprite until now. The
  // next check goes the other way, from null to none.
  ASSERT_TRUE(Traits::FromValue(Value(), s, error));
  EXPECT_EQ(s, nullptr);
  EXPECT_TRUE(Traits::ToValue(nullptr).IsNone());
  EXPECT_FALSE(Traits::FromValue(Value::Int(3), s, error));
  EXPECT_TRUE(Traits::CheckAsset("Menus/blue", error));
  EXPECT_FALSE(Traits::CheckAsset("Menus/gone", error));
  EXPECT_NE(error.find("Menus/gone"), std::string::npos);
  // Arrays of sprites check each element the same way.
  EXPECT_FALSE(FieldTraits<std::vector<Sprite*>>::CheckAsset("Menus/gone", error));
}

TEST(SvgSize, IsReadFromWidthAndHeightOrTheViewBox) {
  // A percentage gives no size, so that case falls back to its view box, 50 by 25. stroke-width
  // must not be read as width, so the answer is 8 and not 3. svgx is a different element, so the
  // size comes from the tag after it, 7 by 5.
  struct Case {
    const char* svg;
    bool ok;
    Vec2 size;
  } cases[] = {
      {"<svg width=\"200\" height=\"300\">", true, {200, 300}},
      {"<?xml version=\"1.0\"?><svg xmlns=\"x\" width=\"12.5px\" height='40px'>", true, {12.5f, 40}},
      {"<svg viewBox=\"0 0 64 32\">", true, {64, 32}},
      {"<svg width=\"100%\" height=\"100%\" viewBox=\"0,0,50,25\">", true, {50, 25}},
      {"<svg stroke-width=\"3\" width=\"8\" height=\"9\">", true, {8, 9}},
      {"<svgx width=\"1\" height=\"1\"><svg width=\"7\" height=\"5\">", true, {7, 5}},
      {"<svg>", false, {}},
      {"no picture here", false, {}},
  };
  for (const Case& c : cases) {
    Vec2 size;
    EXPECT_EQ(ReadSvgSize(c.svg, size), c.ok) << c.svg;
    // On failure only the return value is checked; the size is not part of what the test asks for.
    if (c.ok) {
      EXPECT_EQ(size, c.size) << c.svg;
    }
  }
}
