// Pictures and labels of the user interface: the part of a filled image that
// shows, colours for fades, and text drawn in its rectangle.
#include <SDL.h>

#include <algorithm>

#include "platform/render/offscreen_backend.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

namespace {
// Checks what pictures and labels show, in two ways. The geometry tests ask DrawnPart for the
// rectangle and the texture part an image would draw, without rendering. The drawing tests give
// the world's RenderWorld an OffscreenBackend, render at once and read single pixels from its
// surface. They use small screens on which canvas units turn into whole pixels, and must detach
// the backend before it goes out of scope.
class ImageTest : public UiScene {};

// Reads the surface as 32-bit pixels: pitch is the row length in bytes, so pitch / 4 is the step
// from row to row. The coordinates are not checked, so they must lie on the surface, with y
// counted from the top.
SDL_Color Pixel(SDL_Surface* s, int x, int y) {
  SDL_Color c{};
  const Uint32 v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}
}  // namespace

TEST_F(ImageTest, AFilledImageShowsItsFillAmountFromItsOrigin) {
  struct Case {
    const char* what;
    FillMethod method;
    int origin;
    float amount;
    // Both are cut by the same share, so the picture is cropped and not squeezed: a quarter of the
    // 200 wide bar from the left ends at -100 + 50 = -50, with u ending at 0.25.
    LocalRect rect, uv;
  } cases[] = {
      {"full", FillMethod::Horizontal, 0, 1, {-100, -50, 100, 50}, {0, 0, 1, 1}},
      {"quarter from the left", FillMethod::Horizontal, 0, 0.25f, {-100, -50, -50, 50}, {0, 0, 0.25f, 1}},
      {"quarter from the right", FillMethod::Horizontal, 1, 0.25f, {50, -50, 100, 50}, {0.75f, 0, 1, 1}},
      {"half from the bottom", FillMethod::Vertical, 0, 0.5f, {-100, -50, 100, 0}, {0, 0, 1, 0.5f}},
      {"half from the top", FillMethod::Vertical, 1, 0.5f, {-100, 0, 100, 50}, {0, 0.5f, 1, 1}},
      {"more than full", FillMethod::Horizontal, 0, 1.5f, {-100, -50, 100, 50}, {0, 0, 1, 1}},
  };
  Canvas* canvas = MakeCanvas();
  Image* image = MakeImage("Bar", canvas->transform(), {0, 0}, {200, 100});
  image->type = ImageType::Filled;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    LocalRect r, uv;
    ASSERT_TRUE(image->DrawnPart(r, uv));
    for (auto [got, want] : {std::pair{r, c.rect}, std::pair{uv, c.uv}}) {
      EXPECT_FLOAT_EQ(got.x0, want.x0);
      EXPECT_FLOAT_EQ(got.y0, want.y0);
      EXPECT_FLOAT_EQ(got.x1, want.x1);
      EXPECT_FLOAT_EQ(got.y1, want.y1);
    }
  }
  // With nothing to show DrawnPart returns false, so a caller must check the result before using
  // the rectangles.
  image->fillAmount = 0;
  LocalRect r, uv;
  EXPECT_FALSE(image->DrawnPart(r, uv));
  image->type = ImageType::Simple;  // a simple image ignores the fill amount
  EXPECT_TRUE(image->DrawnPart(r, uv));
}

TEST_F(ImageTest, PreserveAspectFitsThePictureInsideTheRectangle) {
  // The content root is static and outlives this test's objects, which is why it is set back at
  // the end.
  Resources::SetContentRoot(std::string(VENTRICLE_SOURCE_DIR) + "/tests/platform/render/content");
  Canvas* canvas = MakeCanvas();
  Image* image = MakeImage("Logo", canvas->transform(), {0, 0}, {400, 400});
  image->sprite = Resources::LoadSprite("test/green_wide");  // 2:1
  image->preserveAspect = true;
  LocalRect r, uv;
  // A 2:1 picture in a 400 x 400 square keeps the full width and gets a height of 200, centred, so
  // y runs from -100 to 100.
  ASSERT_TRUE(image->DrawnPart(r, uv));
  EXPECT_FLOAT_EQ(r.x0, -200);
  EXPECT_FLOAT_EQ(r.y0, -100);
  EXPECT_FLOAT_EQ(r.y1, 100);
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->sizeDelta(), Vec2(200, 100));
  Resources::SetContentRoot(VENTRICLE_CONTENT_DIR);
}

TEST_F(ImageTest, AFilledBarIsDrawnUpToItsFillAmountInItsColour) {
  Screen::SetSize(192, 108);
  camera_->backgroundColor = Color::black();
  OffscreenBackend backend(192, 108);
  world_->Module<RenderWorld>().SetBackend(&backend);
  Canvas* canvas = MakeCanvas();
  Image* bar = MakeImage("Bar", canvas->transform(), {0, 0}, {1000, 200});  // 100 x 20 pixels
  bar->type = ImageType::Filled;
  bar->fillAmount = 0.3f;
  bar->SetColor({1, 0, 0, 0.5f});  // as a fade would
  world_->Module<RenderWorld>().RenderNow();
  SDL_Surface* s = backend.surface();
  // At 0.1 pixels a unit the bar starts at 96 - 50 = 46 and its fill ends at 46 + 30 = 76, so x =
  // 56 is inside and x = 86 is not. Half of red 255 over black gives about 128.
  EXPECT_NEAR(Pixel(s, 46 + 10, 54).r, 128, 3);  // inside the first 30 pixels, half transparent
  EXPECT_EQ(Pixel(s, 46 + 40, 54).r, 0);
  EXPECT_EQ(bar->GetColor().a, 0.5f);
  // The backend is a local variable and the world outlives it, so the world must let go of it
  // here.
  world_->Module<RenderWorld>().SetBackend(nullptr);
}

TEST_F(ImageTest, TextIsDrawnInItsRectangleLineByLine) {
  Screen::SetSize(384, 216);
  camera_->backgroundColor = Color::black();
  OffscreenBackend backend(384, 216);
  world_->Module<RenderWorld>().SetBackend(&backend);
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("Label", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
  Text* label = rt->gameObject()->AddComponent<Text>();
  label->text = "Good Job,\nsurgeon!";
  label->fontSize = 100;  // 20 pixels on this screen
  label->color = Color::white();
  label->alignment = TextAnchor::UpperLeft;
  world_->Module<RenderWorld>().RenderNow();
  // Ink only inside the 120 x 80 pixel rectangle at (132, 68), in two bands of rows.
  SDL_Surface* s = backend.surface();
  std::vector<bool> inkRow(s->h, false);
  int outside = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (Pixel(s, x, y).r > 128) {
        // A row counts as soon as one pixel is brighter than half, which leaves out the faint
        // edges of smoothed letters.
        inkRow[y] = true;
        if (x < 132 || x >= 252 || y < 68 || y >= 148) ++outside;
      }
  EXPECT_EQ(outside, 0);
  int bands = 0;
  // Counts the rows with ink that follow a row without, so the two lines of text must have at
  // least one empty row between them.
  for (int y = 1; y < s->h; ++y) bands += inkRow[y] && !inkRow[y - 1];
  EXPECT_EQ(bands, 2);
  // The first line starts at the top: its capitals within a few rows of it.
  EXPECT_TRUE(std::find(inkRow.begin() + 68, inkRow.begin() + 76, true) != inkRow.begin() + 76);
  world_->Module<RenderWorld>().SetBackend(nullptr);
}
