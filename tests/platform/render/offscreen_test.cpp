// Drawing a small scene offscreen and writing it as a PNG: the picture read
// back shows each sprite where the camera sees it, in sorting order.
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/assets/picture_cache.h"
#include "platform/engine/data_dir.h"
#include "platform/render/offscreen_backend.h"
#include "platform/render/painter.h"
#include "platform/render/png_file.h"
#include "platform/render/texture_cache.h"
#include "render_test_support.h"

namespace {
// 192 x 108 pixels: 10 pixels per world unit, the origin at pixel (96, 54).
class OffscreenTest : public RenderScene {
 protected:
  void SetUp() override {
    RenderScene::SetUp();
    Screen::SetSize(192, 108);
    backend_ = std::make_unique<OffscreenBackend>(192, 108);
    ASSERT_TRUE(backend_->ok());
    camera_->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
    render().SetBackend(backend_.get());
  }
  void TearDown() override {
    render().SetBackend(nullptr);
    RenderScene::TearDown();
    backend_.reset();
  }
  // Pixel (x, y) with y counted up from the bottom, as the game counts.
  SDL_Color At(SDL_Surface* s, int x, int yUp) { return PixelAt(s, x, s->h - 1 - yUp); }

  std::string TempPng(const char* name) { return (std::filesystem::path(testing::TempDir()) / name).string(); }

  std::unique_ptr<OffscreenBackend> backend_;
};
}  // namespace

TEST_F(OffscreenTest, ASmallSceneIsWrittenAsAPngShowingWhatTheCameraSees) {
  AddSprite("Red", "test/red_square", {-4, 0, 0}, 5)->transform()->SetLocalScale({2, 2, 1});  // 20 x 20 px
  AddSprite("Under", "test/green_wide", {-4, 0, 0}, 0);                                     // covered by red
  AddSprite("Halves", "test/halves", {4, 0, 0});                                            // blue | yellow
  AddSprite("Mirrored", "test/halves", {4, -3, 0})->flipX = true;                           // yellow | blue
  AddSprite("Turned", "test/green_wide", {0, 3, 0})->transform()->SetLocalEulerAngles({0, 0, 90});
  AddSprite("Missing", "test/not_there", {-7, 3.5f, 0});
  const std::string file = TempPng("offscreen_scene.png");
  std::filesystem::remove(file);

  render().RequestScreenshot(file);
  world_->Frame(1.0 / 60);
  std::string error;
  ASSERT_TRUE(render().ScreenshotWritten(error)) << error;

  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 192);
  EXPECT_EQ(png->h, 108);
  EXPECT_TRUE(ColorNear(At(png, 5, 5), 51, 51, 51));      // background
  EXPECT_TRUE(ColorNear(At(png, 56, 54), 255, 0, 0));     // red above green
  EXPECT_TRUE(ColorNear(At(png, 48, 54), 255, 0, 0));     // red's left part
  EXPECT_TRUE(ColorNear(At(png, 136 - 5, 54), 0, 0, 255));
  EXPECT_TRUE(ColorNear(At(png, 136 + 5, 54), 255, 255, 0));
  EXPECT_TRUE(ColorNear(At(png, 136 - 5, 24), 255, 255, 0));
  EXPECT_TRUE(ColorNear(At(png, 136 + 5, 24), 0, 0, 255));
  EXPECT_TRUE(ColorNear(At(png, 96, 84 + 8), 0, 255, 0));  // turned upright: 10 wide, 20 high
  EXPECT_TRUE(ColorNear(At(png, 96 + 8, 84), 51, 51, 51));
  EXPECT_TRUE(ColorNear(At(png, 26, 89), 255, 0, 255));    // the placeholder for a missing picture
  SDL_FreeSurface(png);
}

TEST_F(OffscreenTest, HeadlessFramesDrawOnlyWhenAskedTo) {
  AddSprite("Red", "test/red_square", {0, 0, 0});
  world_->Frame(1.0 / 60);
  world_->Frame(1.0 / 60);
  EXPECT_EQ(render().framesDrawn(), 0);
  render().RequestFrame();
  world_->Frame(1.0 / 60);
  EXPECT_EQ(render().framesDrawn(), 1);
  world_->Frame(1.0 / 60);
  EXPECT_EQ(render().framesDrawn(), 1);
  EXPECT_TRUE(ColorNear(At(backend_->surface(), 96, 54), 255, 0, 0));
}

TEST_F(OffscreenTest, AScreenshotThatCannotBeWrittenSaysWhy) {
  render().RequestScreenshot("/nonexistent-folder/shot.png");
  std::string error;
  EXPECT_FALSE(render().ScreenshotWritten(error));  // not drawn yet
  world_->Frame(1.0 / 60);
  EXPECT_FALSE(render().ScreenshotWritten(error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

TEST_F(OffscreenTest, AVectorPictureIsRasterisedOncePerSizeStep) {
  SpriteRenderer* s = AddSprite("Red", "test/red_square", {0, 0, 0});
  TextureCache& textures = backend_->painter().textures();
  render().RenderNow();
  EXPECT_EQ(textures.rasterisations(), 1);
  s->transform()->SetLocalScale({1.1f, 1.1f, 1});  // 11 and 12 px: still within the step of 12.5 px
  render().RenderNow();
  s->transform()->SetLocalScale({1.2f, 1.2f, 1});
  render().RenderNow();
  EXPECT_EQ(textures.rasterisations(), 1);
  s->transform()->SetLocalScale({4, 4, 1});
  render().RenderNow();
  EXPECT_EQ(textures.rasterisations(), 2);
  EXPECT_TRUE(ColorNear(At(backend_->surface(), 96 + 15, 54 + 15), 255, 0, 0));
}

TEST_F(OffscreenTest, OverlayTextIsDrawnInsideItsRectangle) {
  render().SetOverlay([](DrawList& list) {
    list.AddPixelRect(10, 10, 100, 40, {0, 0, 0, 1});
    TextBlock& t = list.AddPixelText(10, 10, 100, 40);
    t.text = "HI";
    t.fontSize = 30;
    t.bold = true;
    t.color = {255, 255, 255, 255};
  });
  render().RenderNow();
  SDL_Surface* s = backend_->surface();
  int white = 0, whiteOutside = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const SDL_Color c = PixelAt(s, x, y);
      if (c.r > 200 && c.g > 200 && c.b > 200) ++(x >= 10 && x < 110 && y >= 10 && y < 50 ? white : whiteOutside);
    }
  EXPECT_GT(white, 60);
  EXPECT_EQ(whiteOutside, 0);
}

TEST(OffscreenLarge, ALargePictureDrawnAtFullSizeIsNotScrambled) {
  // Large textured triangles overflow the software renderer's arithmetic
  // unless they are cut up; a 1600 x 600 picture at its own size is one.
  Log::SetEcho(false);
  Screen::SetSize(1920, 1080);
  Resources::SetContentRoot(kTestContent);
  {
    World world;
    GameObject* cam = world.CreateObject("Main Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    world.CreateObject("Big")->AddComponent<SpriteRenderer>()->sprite = Resources::LoadSprite("test/big_halves");
    OffscreenBackend backend(1920, 1080);
    world.Module<RenderWorld>().SetBackend(&backend);
    world.Module<RenderWorld>().RenderNow();
    SDL_Surface* s = backend.surface();
    // The picture spans pixels 160..1760 across and 240..840 down; each triangle of its quad is checked.
    for (auto [x, y] : {std::pair{300, 300}, std::pair{700, 800}, std::pair{1700, 300}, std::pair{1000, 800}}) {
      const bool left = x < 960;
      EXPECT_TRUE(ColorNear(PixelAt(s, x, y), left ? 0 : 255, left ? 0 : 255, left ? 255 : 0)) << x << ", " << y;
    }
    // And the pieces meet: no pixel inside shows the background through a gap.
    int gaps = 0;
    for (int y = 242; y < 838; ++y)
      for (int x = 162; x < 1758; ++x) {
        const SDL_Color c = PixelAt(s, x, y);
        gaps += !(c.r < 40 && c.b > 200) && !(c.r > 200 && c.g > 200 && c.b < 40) && !(x > 950 && x < 970);
      }
    EXPECT_EQ(gaps, 0);
    world.Module<RenderWorld>().SetBackend(nullptr);
  }
  Resources::SetContentRoot(VENTRICLE_CONTENT_DIR);
}

TEST_F(OffscreenTest, APictureTurnedAQuarterIsDrawnTurned) {
  // A turn of exactly 90 degrees keeps the picture's box square to the
  // screen; it must still be drawn turned, not squeezed into the box.
  SpriteRenderer* s = AddSprite("Halves", "test/big_halves", {0, 0, 0});
  s->transform()->SetLocalScale({0.5f, 0.5f, 1});
  s->transform()->SetLocalEulerAngles({0, 0, 90});
  render().RenderNow();
  SDL_Surface* shot = backend_->surface();
  // The picture's left half (blue) is now below the centre, its right half (yellow) above.
  for (int dx : {-10, 0, 10}) {
    EXPECT_TRUE(ColorNear(At(shot, 96 + dx, 54 + 25), 255, 255, 0)) << dx;
    EXPECT_TRUE(ColorNear(At(shot, 96 + dx, 54 - 25), 0, 0, 255)) << dx;
  }
}

TEST_F(OffscreenTest, APictureSquareToTheScreenKeepsItsMirroringTintAndStretch) {
  // Such pictures are copied rather than filled as triangles: each way of
  // drawing one must still come out as the triangles would show it.
  struct Case {
    const char* what;
    bool flipX, flipY;
    float degrees;
    Vec3 scale;
    Color tint;
    SDL_Color left, right;  // 5 pixels left and right of the centre
  };
  const SDL_Color blue{0, 0, 255, 255}, yellow{255, 255, 0, 255};
  const Case cases[] = {
      {"plain", false, false, 0, {1, 1, 1}, Color::white(), blue, yellow},
      {"mirrored both ways", true, true, 0, {1, 1, 1}, Color::white(), yellow, blue},
      {"mirrored down only", false, true, 0, {1, 1, 1}, Color::white(), blue, yellow},
      {"turned half round", false, false, 180, {1, 1, 1}, Color::white(), yellow, blue},
      {"stretched unevenly", false, false, 0, {2.37f, 1.3f, 1}, Color::white(), blue, yellow},
      {"tinted red", false, false, 0, {1, 1, 1}, {1, 0, 0, 1}, {0, 0, 0, 255}, {255, 0, 0, 255}},
      {"half see-through", false, false, 0, {1, 1, 1}, {1, 1, 1, 0.5f}, {26, 26, 153, 255}, {153, 153, 26, 255}},
  };
  SpriteRenderer* s = AddSprite("Halves", "test/halves", {0, 0, 0});
  for (const Case& c : cases) {
    s->flipX = c.flipX;
    s->flipY = c.flipY;
    s->color = c.tint;
    s->transform()->SetLocalEulerAngles({0, 0, c.degrees});
    s->transform()->SetLocalScale(c.scale);
    render().RenderNow();
    SDL_Surface* shot = backend_->surface();
    for (int dy : {-3, 0, 3}) {
      EXPECT_TRUE(ColorNear(At(shot, 96 - 5, 54 + dy), c.left.r, c.left.g, c.left.b)) << c.what << " left, " << dy;
      EXPECT_TRUE(ColorNear(At(shot, 96 + 5, 54 + dy), c.right.r, c.right.g, c.right.b)) << c.what << " right, " << dy;
    }
    // The frame stays opaque under what was blended onto it, as a window's does.
    Pixels read;
    std::string error;
    ASSERT_TRUE(backend_->ReadPixels(read, error)) << error;
    int seeThrough = 0;
    for (size_t i = 3; i < read.rgba.size(); i += 4) seeThrough += read.rgba[i] != 255;
    EXPECT_EQ(seeThrough, 0) << c.what;
  }
}

TEST_F(OffscreenTest, AScreenshotKeepsEveryPixelAndTheNextOneWaitsForItsFile) {
  AddSprite("Halves", "test/halves", {0, 0, 0})->transform()->SetLocalScale({3, 3, 1});
  AddSprite("Turned", "test/green_wide", {-5, 2, 0})->transform()->SetLocalEulerAngles({0, 0, 30});
  const std::string first = TempPng("exact_1.png"), second = TempPng("exact_2.png");
  render().RequestScreenshot(first);
  world_->Frame(1.0 / 60);
  render().RequestScreenshot(second);  // the first is not asked after: its write is finished first
  world_->Frame(1.0 / 60);
  std::string error;
  ASSERT_TRUE(render().ScreenshotWritten(error)) << error;
  Pixels drawn;
  ASSERT_TRUE(backend_->ReadPixels(drawn, error)) << error;
  for (const std::string& file : {first, second}) {
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << file << ": " << IMG_GetError();
    SDL_Surface* read = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    int differing = 0;
    for (int y = 0; y < read->h; ++y)
      differing += std::memcmp(static_cast<Uint8*>(read->pixels) + y * read->pitch, drawn.rgba.data() + y * read->w * 4,
                               static_cast<size_t>(read->w) * 4) != 0;
    EXPECT_EQ(differing, 0) << file << ": rows that differ from the frame drawn";
    SDL_FreeSurface(read);
    SDL_FreeSurface(png);
  }
}

// The frame is packed straight from where it was drawn: a frame drawn at
// once after the shot waits until the shot has it, and leaves it as it was.
TEST_F(OffscreenTest, AFrameDrawnRightAfterAScreenshotLeavesTheShotAsItWas) {
  SpriteRenderer* red = AddSprite("Red", "test/red_square", {-4, 0, 0});
  const std::string file = TempPng("lent_frame.png");
  render().RequestScreenshot(file);
  world_->Frame(1.0 / 60);
  red->transform()->SetPosition({4, 0, 0});
  render().RenderNow();
  std::string error;
  ASSERT_TRUE(render().ScreenshotWritten(error)) << error;
  EXPECT_TRUE(ColorNear(At(backend_->surface(), 136, 54), 255, 0, 0)) << "the later frame is drawn";
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_TRUE(ColorNear(At(png, 56, 54), 255, 0, 0)) << "the shot shows its own frame";
  EXPECT_TRUE(ColorNear(At(png, 136, 54), 51, 51, 51)) << "and nothing of the later one";
  SDL_FreeSurface(png);
}

// Headless frames are drawn only for screenshots, far apart: a frame lets go
// of the pictures it did not draw, and one drawn again is made again.
TEST_F(OffscreenTest, AHeadlessFrameLetsGoOfThePicturesItDidNotDraw) {
  SpriteRenderer* red = AddSprite("Red", "test/red_square", {-4, 0, 0});
  SpriteRenderer* halves = AddSprite("Halves", "test/halves", {4, 0, 0});
  TextureCache& textures = backend_->painter().textures();
  halves->SetEnabled(false);
  render().RenderNow();
  EXPECT_EQ(textures.size(), 1u);
  red->SetEnabled(false);
  halves->SetEnabled(true);
  render().RenderNow();
  EXPECT_EQ(textures.size(), 1u) << "the red square's picture was let go";
  red->SetEnabled(true);
  render().RenderNow();
  EXPECT_EQ(textures.size(), 2u);
  EXPECT_EQ(textures.rasterisations(), 3) << "the red square made again";
  EXPECT_TRUE(ColorNear(At(backend_->surface(), 56, 54), 255, 0, 0));
}

// An opaque picture drawn untinted is copied without blending; a picture
// with see-through parts, or an opaque one faded, still lets what is under
// it show through.
TEST_F(OffscreenTest, OnlyOpaquePicturesDrawnUntintedCoverWhatIsUnderThem) {
  AddSprite("Under", "test/green_wide", {0, 0, 0}, 0)->transform()->SetLocalScale({20, 10, 1});
  SpriteRenderer* opaque = AddSprite("Opaque", "test/halves", {-5, 0, 0}, 1);
  SpriteRenderer* ring = AddSprite("Ring", "test/ring", {2, 0, 0}, 1);
  ring->transform()->SetLocalScale({3, 3, 1});
  SpriteRenderer* faded = AddSprite("Faded", "test/red_square", {6, 0, 0}, 1);
  faded->color = {1, 1, 1, 0.5f};
  render().RenderNow();
  EXPECT_TRUE(ColorNear(At(backend_->surface(), 46 - 5, 54), 0, 0, 255)) << "the opaque picture's blue half";
  EXPECT_TRUE(ColorNear(At(backend_->surface(), 116 + 3, 54), 0, 255, 0)) << "the ring's hole shows what is under it";
  EXPECT_TRUE(ColorNear(At(backend_->surface(), 116 + 12, 54), 255, 0, 0)) << "the ring itself";
  EXPECT_TRUE(ColorNear(At(backend_->surface(), 156, 54), 128, 128, 0, 12)) << "the faded square lets green through";

  TextureCache& textures = backend_->painter().textures();
  auto textureOf = [&](SpriteRenderer* r, int w, int h) { return textures.Get(r->sprite, w, h, 0); };
  EXPECT_TRUE(TextureCache::Opaque(textureOf(opaque, 20, 10)));
  EXPECT_FALSE(TextureCache::Opaque(textureOf(ring, 30, 30)));
}

TEST(PngFileTest, APictureIsReadBackExactlyWhetherOrNotAnyPixelIsSeeThrough) {
  // Opaque pictures are written without their alpha channel, others with it.
  for (const bool seeThrough : {false, true}) {
    Pixels p;
    p.width = 37;
    p.height = 11;
    p.rgba.resize(37 * 11 * 4);
    for (size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : i * 7 + i / 97);
    if (seeThrough) p.rgba[4 * 200 + 3] = 77;
    const std::string file = (std::filesystem::path(testing::TempDir()) / "exact_small.png").string();
    std::string error;
    ASSERT_TRUE(WritePng(p, file, error)) << error;
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(SDL_ISPIXELFORMAT_ALPHA(png->format->format), seeThrough) << SDL_GetPixelFormatName(png->format->format);
    SDL_Surface* read = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    int differing = 0;
    for (int y = 0; y < read->h; ++y)
      differing += std::memcmp(static_cast<Uint8*>(read->pixels) + y * read->pitch, p.rgba.data() + y * 37 * 4, 37 * 4) != 0;
    EXPECT_EQ(differing, 0) << (seeThrough ? "with" : "without") << " a see-through pixel";
    SDL_FreeSurface(read);
    SDL_FreeSurface(png);
  }
}

TEST(PictureCacheTest, AVectorPictureRasterisedOnceIsKeptOnDiskExactlyAndADamagedEntryIsIgnored) {
  Log::SetEcho(false);
  const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "picture_cache_data";
  std::filesystem::remove_all(data);
  ASSERT_TRUE(DataDir::Set(data.string()));
  Resources::SetContentRoot(kTestContent);
  const Sprite* sprite = Resources::LoadSprite("test/halves");
  ASSERT_TRUE(sprite && sprite->kind() == Sprite::Kind::Vector);
  std::string error;
  SDL_Surface* made = sprite->Rasterise(40, 20, error);
  ASSERT_NE(made, nullptr) << error;
  std::vector<std::filesystem::path> kept;
  for (const auto& e : std::filesystem::directory_iterator(PictureCache::Folder())) kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u);
  // Whether the picture is opaque is kept with it.
  std::vector<std::uint8_t> packed;
  bool opaque = false;
  ASSERT_TRUE(PictureCache::Read(sprite->svg(), 40, 20, packed, opaque));
  EXPECT_TRUE(opaque);
  const Sprite* ring = Resources::LoadSprite("test/ring");
  SDL_Surface* holed = ring->Rasterise(50, 50, error);
  ASSERT_NE(holed, nullptr) << error;
  SDL_FreeSurface(holed);
  ASSERT_TRUE(PictureCache::Read(ring->svg(), 50, 50, packed, opaque));
  EXPECT_FALSE(opaque) << "a picture with a hole is not opaque";

  SDL_Surface* again = sprite->Rasterise(40, 20, error);
  ASSERT_NE(again, nullptr) << error;
  EXPECT_EQ(std::memcmp(again->pixels, made->pixels, static_cast<size_t>(made->pitch) * made->h), 0);
  SDL_FreeSurface(again);
  EXPECT_EQ(PictureCache::Load({1, 2, 3}, 40, 20), nullptr) << "another file's picture is not taken";

  const auto size = std::filesystem::file_size(kept[0]);
  {
    // A byte of the packed pixels changed on the disk.
    std::fstream entry(kept[0], std::ios::in | std::ios::out | std::ios::binary);
    entry.seekg(static_cast<std::streamoff>(size - 3));
    const char was = static_cast<char>(entry.get());
    entry.seekp(static_cast<std::streamoff>(size - 3));
    entry.put(static_cast<char>(~was));
  }
  EXPECT_EQ(PictureCache::Load(sprite->svg(), 40, 20), nullptr) << "a changed byte is noticed";
  {
    // The packed pixels put right, the word saying the picture is opaque changed.
    std::fstream entry(kept[0], std::ios::in | std::ios::out | std::ios::binary);
    entry.seekg(static_cast<std::streamoff>(size - 3));
    const char was = static_cast<char>(entry.get());
    entry.seekp(static_cast<std::streamoff>(size - 3));
    entry.put(static_cast<char>(~was));
    entry.seekp(28);
    entry.put('\0');
  }
  EXPECT_EQ(PictureCache::Load(sprite->svg(), 40, 20), nullptr) << "a changed opacity word is noticed";
  std::filesystem::resize_file(kept[0], 30);  // cut short, as a crash while writing might leave it
  EXPECT_EQ(PictureCache::Load(sprite->svg(), 40, 20), nullptr) << "a cut entry is noticed";
  SDL_Surface* redrawn = sprite->Rasterise(40, 20, error);
  ASSERT_NE(redrawn, nullptr) << error;
  EXPECT_EQ(std::memcmp(redrawn->pixels, made->pixels, static_cast<size_t>(made->pitch) * made->h), 0);
  EXPECT_EQ(std::filesystem::file_size(kept[0]), size) << "rasterised again and kept again";
  SDL_FreeSurface(redrawn);
  SDL_FreeSurface(made);
}

TEST_F(OffscreenTest, HeldBackgroundPicturesStartWhenLetGoAndAScreenshotLetsThemGo) {
  TextureCache& textures = backend_->painter().textures();
  textures.SetBackground(true);
  textures.HoldBackground(true);
  AddSprite("Red", "test/red_square", {0, 0, 0});
  for (int i = 0; i < 20; ++i) {
    SDL_Delay(1);
    render().RenderNow();
  }
  EXPECT_EQ(textures.rasterisations(), 0) << "nothing is made while held";
  textures.HoldBackground(false);
  for (int i = 0; i < 2000 && textures.rasterisations() == 0; ++i) {
    SDL_Delay(1);
    render().RenderNow();
  }
  render().RenderNow();
  EXPECT_TRUE(ColorNear(At(backend_->surface(), 96, 54), 255, 0, 0));

  // Held again, a screenshot still waits for the new picture rather than for ever.
  textures.HoldBackground(true);
  AddSprite("Wide", "test/green_wide", {-5, 0, 0})->transform()->SetLocalScale({2, 2, 1});
  const std::string file = TempPng("held_shot.png");
  render().RequestScreenshot(file);
  world_->Frame(1.0 / 60);
  std::string error;
  ASSERT_TRUE(render().ScreenshotWritten(error)) << error;
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_TRUE(ColorNear(At(png, 46, 54), 0, 255, 0));
  SDL_FreeSurface(png);
  textures.SetBackground(false);
}

TEST_F(OffscreenTest, PicturesMadeInTheBackgroundAppearWhenReadyAndAScreenshotWaitsForThem) {
  TextureCache& textures = backend_->painter().textures();
  textures.SetBackground(true);
  AddSprite("Red", "test/red_square", {0, 0, 0});
  render().RenderNow();
  EXPECT_TRUE(ColorNear(At(backend_->surface(), 96, 54), 51, 51, 51)) << "the frame goes on without the picture";
  for (int i = 0; i < 2000 && textures.rasterisations() == 0; ++i) {
    SDL_Delay(1);
    render().RenderNow();
  }
  render().RenderNow();
  EXPECT_TRUE(ColorNear(At(backend_->surface(), 96, 54), 255, 0, 0));

  AddSprite("Wide", "test/green_wide", {-5, 0, 0})->transform()->SetLocalScale({2, 2, 1});
  const std::string file = TempPng("background_shot.png");
  render().RequestScreenshot(file);
  world_->Frame(1.0 / 60);
  std::string error;
  ASSERT_TRUE(render().ScreenshotWritten(error)) << error;
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_TRUE(ColorNear(At(png, 46, 54), 0, 255, 0)) << "the new picture is in the screenshot";
  SDL_FreeSurface(png);
  textures.SetBackground(false);
}
