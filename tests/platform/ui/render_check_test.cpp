// A whole frame of game art drawn offscreen: a room, the patient, tools,
// portraits, a stitch, sparkles, and a canvas with a filled bar, a button and
// text. The PNG stays in the temporary folder (render_check.png) for a person to look at.
#include <SDL_image.h>

#include <filesystem>

#include "platform/assets/sprite.h"
#include "platform/render/line_renderer.h"
#include "platform/render/offscreen_backend.h"
#include "platform/render/particle_system.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

namespace {
// Builds one scene of sprites, a line, particles and a canvas, renders it to a PNG and checks a
// few facts about the pixels. Sprite and Label put objects into the world; frames are then run so
// that the particles spread, the user interface is added, and one more frame writes the picture.
// The file is loaded back from disk, so the checks cover the saving as well. At 1920 x 1080 a
// canvas unit is a pixel, which lets the checks use layout numbers directly.
class RenderCheck : public UiScene {
 protected:
  SpriteRenderer* Sprite(const char* picture, Vec3 at, int order, Vec3 scale = {1, 1, 1}, float degrees = 0) {
    GameObject* o = world_->CreateObject(picture);
    o->transform()->SetPosition(at);
    o->transform()->SetLocalScale(scale);
    o->transform()->SetLocalEulerAngles({0, 0, degrees});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Resources::LoadSprite(picture);
    r->sortingOrder = order;
    return r;
  }
  // The offset runs from the parent's centre to the label's centre, whatever the parent's own
  // pivot is. The text also serves as the object's name.
  Text* Label(Transform* parent, const char* text, Vec2 at, Vec2 size, float fontSize, Color color, bool bold) {
    RectTransform* rt = MakeRect(text, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    return t;
  }
};
}  // namespace

TEST_F(RenderCheck, AFrameOfGameArtTextAndAFilledBar) {
  // A fixed seed makes the random numbers, and what is drawn from them, repeat from run to run.
  Random::InitState(3);
  OffscreenBackend backend(1920, 1080);
  ASSERT_TRUE(backend.ok());
  RenderWorld& render = world_->Module<RenderWorld>();
  render.SetBackend(&backend);

  Sprite("Aorta/room/background", {0, 0, 0}, -100);
  Sprite("Aorta/patient/body", {0.1f, -0.6f, 0}, -90);
  Sprite("Procedure/tools/knife/hand", {-3, 1.5f, 0}, 10, {1, 1, 1}, 30);
  Sprite("Procedure/tools/scissors/hand", {3, 1.5f, 0}, 10, {-1, 1, 1});  // mirrored
  Sprite("Characters/Spider/portrait", {-7.2f, 1, 0}, 5, {0.6f, 0.6f, 1});
  Sprite("Characters/Bat/portrait", {7.2f, 1, 0}, 5, {0.6f, 0.6f, 1});
  auto* stitch = world_->CreateObject("Line")->AddComponent<LineRenderer>();
  stitch->SetPositions({{-1.2f, -0.2f, -1}, {0, -1, 0}, {1.2f, -0.2f, -1}});
  stitch->SetColors(Color::black(), Color::black());
  stitch->SetWidth(0.1f, 0.1f);
  stitch->sortingOrder = 20;
  world_->BeginBatch();
  GameObject* sparkleObject = world_->CreateObject("Sparkles");
  sparkleObject->transform()->SetPosition({0, 2.5f, 0});
  auto* sparkles = sparkleObject->AddComponent<ParticleSystem>();
  sparkles->burstCount = 40;
  sparkles->startColor = {1, 0.9f, 0.3f, 1};
  sparkles->endColor = {1, 0.5f, 0.1f, 0.3f};
  sparkles->sortingOrder = 30;
  world_->EndBatch();
  // Twenty frames of 1/60 are a third of a second.
  for (int i = 0; i < 20; ++i) world_->Frame(1.0 / 60);  // the sparkles fly out

  Canvas* canvas = MakeCanvas("Canvas", 50);
  Transform* ui = canvas->transform();
  RectTransform* frame = MakeRect("BarFrame", ui, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 90}, {1000, 90});
  frame->gameObject()->AddComponent<Image>()->sprite = Resources::LoadSprite("Shared/Loading/bar_frame");
  Image* fill = MakeImage("BarFill", frame, {0, 0}, {960, 50});
  fill->sprite = Resources::LoadSprite("Shared/Loading/bar_fill");
  fill->type = ImageType::Filled;
  fill->fillAmount = 0.6f;
  RectTransform* button = MakeRect("Next", ui, {1, 0}, {1, 0}, {1, 0}, {-40, 40}, {360, 130});
  button->gameObject()->AddComponent<Image>()->sprite = Resources::LoadSprite("Shared/Dialog/button_green");
  // The button is 130 high, so its top is 65 above its centre; a 104 high box raised by 13 reaches
  // 13 + 52 = 65 as well and leaves 26 units free at the bottom.
  Label(button, "Next", {0, 13}, {360, 104}, 56, Color::white(), true);
  Label(ui, "Good Job, surgeon!\nTime 00:42", {0, 380}, {900, 200}, 72, {1, 0.95f, 0.6f, 1}, true);
  Text* wrapped = Label(ui, "A label that is too long for its box wraps between words", {-620, -200}, {420, 300}, 40,
                        Color::white(), false);
  wrapped->alignment = TextAnchor::UpperLeft;

  const std::string file = (std::filesystem::path(testing::TempDir()) / "render_check.png").string();
  render.RequestScreenshot(file);
  // The request alone draws nothing: this frame lays out the canvas and renders, and only then can
  // the result be asked for.
  world_->Frame(1.0 / 60);
  std::string error;
  ASSERT_TRUE(render.ScreenshotWritten(error)) << error;
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 1920);
  EXPECT_EQ(png->h, 1080);
  // Every picture was found: no magenta placeholder anywhere.
  int magenta = 0;
  // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, so the bytes can be
  // read by index. At four bytes a pixel the rows have no padding, so the loop below can run
  // straight through them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  const Uint8* p = static_cast<const Uint8*>(rgba->pixels);
  for (int i = 0; i < rgba->w * rgba->h; ++i, p += 4) magenta += p[0] > 250 && p[1] < 5 && p[2] > 250;
  EXPECT_EQ(magenta, 0);
  // The bar's fill ends 60 % of the way along its track: left of it the fill, right of it the track.
  auto at = [&](int x, int yUp) {
    // yUp counts from the bottom as the canvas does, while image rows count from the top: 90 up is
    // row 989.
    const Uint8* q = static_cast<const Uint8*>(rgba->pixels) + (1079 - yUp) * rgba->pitch + x * 4;
    return SDL_Color{q[0], q[1], q[2], q[3]};
  };
  // The 960 wide fill starts at 960 - 480 = 480 and ends 576 further on, at 1056. The samples at
  // 780 and 1280 lie well to either side.
  const SDL_Color filled = at(960 - 480 + 300, 90), empty = at(960 - 480 + 800, 90);
  EXPECT_GT(filled.g, empty.g + 40);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
  // The local backend is destroyed before the world, so the renderer must not keep its pointer.
  render.SetBackend(nullptr);
}
