// The canvas follows the window: 1080 canvas units high and 1080 x aspect
// wide, lying 10 units in front of the camera, so a UI point and a world
// sprite at the same screen point share their world position.
#include "platform/ui/ui_raycast.h"
#include "ui_test_support.h"

namespace {
// Checks the size, scale, world place and draw order of a canvas against numbers worked out from
// the window or against the camera's own projection. The layout tests build a canvas through the
// UiScene helpers, change the screen, the camera or a setting, and run a frame before reading the
// RectTransform, since the new layout is expected only after that frame. The tests of draw order
// and of switching off build a DrawList instead and look at its commands. The last test needs no
// numbers by hand: it compares a canvas that has settled with a new one given the same settings.
struct WindowSize {
  int w, h;
};
// Two windows of one shape but different pixel counts, one wider and one narrower: the canvas
// widths come out as 1920, 1920, 2340 and 1440 units.
const WindowSize kSizes[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {1024, 768}};

class CanvasTest : public UiScene {};
}  // namespace

TEST_F(CanvasTest, TheCanvasMatchesTheScreenHeightAtEveryWindowSize) {
  Canvas* canvas = MakeCanvas();
  auto* rt = static_cast<RectTransform*>(canvas->transform());
  for (const WindowSize& s : kSizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Screen::SetSize(s.w, s.h);
    world_->Frame(1.0 / 60);
    // Only the width depends on the window's shape: 1024 x 768 gives 1080 * 1024 / 768 = 1440
    // units.
    ExpectNear(rt->size(), {1080.0f * s.w / s.h, 1080}, 1e-2f);
    EXPECT_NEAR(rt->position().z, 0, 1e-5);  // depth 10 in front of the camera at z = -10
    EXPECT_NEAR(canvas->scaleFactor(), s.h / 1080.0f, 1e-5);
    // The 1080 canvas units cover 10.8 world units, so a unit measures 0.01 in the world whatever
    // the window's pixel count.
    EXPECT_NEAR(rt->localScale().x, 10.8f / 1080, 1e-7);
  }
}

TEST_F(CanvasTest, ACanvasWithAMinimumWidthGrowsTallerOnNarrowScreensAndStillFillsThem) {
  Canvas* canvas = MakeCanvas();
  canvas->minWidth = 1920;
  auto* rt = static_cast<RectTransform*>(canvas->transform());
  // Anchors and pivot all at {1, 1} with no offset put this object's position exactly on the
  // canvas's top right corner, so it can be compared with the corner of the camera's view.
  RectTransform* corner = MakeRect("Corner", canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
  const struct {
    int w, h;
    Vec2 size;
  } cases[] = {{1440, 1080, {1920, 1440}}, {1728, 1080, {1920, 1200}}, {1920, 1080, {1920, 1080}}, {2340, 1080, {2340, 1080}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::SetSize(c.w, c.h);
    world_->Frame(1.0 / 60);
    // The width never falls below minWidth, and the height grows to keep the window's shape: 1440
    // x 1080 would be 1440 units wide, so it becomes 1920 wide and 1920 * 1080 / 1440 = 1440 high.
    // From 1920 x 1080 upwards the minimum has no effect.
    ExpectNear(rt->size(), c.size, 1e-2f);
    EXPECT_NEAR(canvas->scaleFactor(), c.h / c.size.y, 1e-5);
    EXPECT_NEAR(canvas->worldUnitsPerCanvasUnit(), 10.8f / c.size.y, 1e-6);
    const Vec3 topRight = camera_->ViewportToWorldPoint({1, 1, 10});
    EXPECT_NEAR(corner->position().x, topRight.x, 1e-3);
    EXPECT_NEAR(corner->position().y, topRight.y, 1e-3);
  }
}

TEST_F(CanvasTest, AUiPointAndAWorldSpriteAtTheSameScreenPointMeet) {
  Canvas* canvas = MakeCanvas();
  struct Anchor {
    Vec2 anchor, anchored;
  } anchors[] = {{{0, 0}, {100, 50}}, {{1, 1}, {-200, -80}}, {{1, 0.5f}, {-50, 0}}, {{0.5f, 0.5f}, {0, 0}}};
  std::vector<RectTransform*> marks;
  for (const Anchor& a : anchors)
    marks.push_back(MakeRect("Mark", canvas->transform(), a.anchor, a.anchor, {0.5f, 0.5f}, a.anchored, {20, 20}));
  for (const WindowSize& s : kSizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Screen::SetSize(s.w, s.h);
    world_->Frame(1.0 / 60);  // the window was resized: the canvas lays out again
    const float pixelsPerUnit = s.h / 1080.0f;
    for (size_t i = 0; i < marks.size(); ++i) {
      const Anchor& a = anchors[i];
      // The anchor scales with the window, the offset with its height alone: at 1280 x 720 the
      // mark {1, 1}, {-200, -80} lies at 1280 - 200 * 2/3 = 1146.7 and 720 - 80 * 2/3 = 666.7
      // pixels.
      const Vec2 pixel{a.anchor.x * s.w + a.anchored.x * pixelsPerUnit, a.anchor.y * s.h + a.anchored.y * pixelsPerUnit};
      const Vec3 ui = marks[i]->position();
      const Vec3 sprite = camera_->ScreenToWorldPoint({pixel.x, pixel.y, 10});  // "the pointer at depth 10"
      EXPECT_NEAR(ui.x, sprite.x, 1e-3);
      EXPECT_NEAR(ui.y, sprite.y, 1e-3);
      EXPECT_NEAR(ui.z, sprite.z, 1e-3);
      ExpectNear(camera_->WorldToScreenPoint(ui).xy(), pixel, 0.05f);
    }
  }
}

TEST_F(CanvasTest, TheCanvasFollowsTheCameraAndItsSize) {
  Canvas* canvas = MakeCanvas();
  RectTransform* corner = MakeRect("Corner", canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
  camera_->transform()->SetPosition({5, 2, -10});
  camera_->orthographicSize = 3;
  world_->Frame(1.0 / 60);
  const Vec3 topRight = camera_->ViewportToWorldPoint({1, 1, 10});
  EXPECT_NEAR(corner->position().x, topRight.x, 1e-3);
  EXPECT_NEAR(corner->position().y, topRight.y, 1e-3);
}

TEST_F(CanvasTest, ACanvasSetsTheOrderOfEverythingBelowIt) {
  Canvas* front = MakeCanvas("Front", 10);
  Canvas* back = MakeCanvas("Back", -5);
  Image* a = MakeImage("A", front->transform(), {0, 0}, {100, 100});
  Image* child = MakeImage("Child", a->transform(), {0, 0}, {50, 50});
  Image* b = MakeImage("B", front->transform(), {0, 0}, {100, 100});
  Image* behind = MakeImage("Behind", back->transform(), {0, 0}, {100, 100});
  GameObject* spriteHolder = world_->CreateObject("World sprite");
  auto* sprite = spriteHolder->AddComponent<SpriteRenderer>();
  sprite->sprite = Resources::LoadSprite("Shared/none");  // drawn as the placeholder
  sprite->sortingOrder = 20;
  // B was made after A, so without this move it would be drawn over it. Child still follows A,
  // because a parent is drawn before its children and a whole branch before the next sibling.
  b->transform()->SetAsFirstSibling();
  DrawList list;
  world_->Module<RenderWorld>().BuildDrawList(list, 1920, 1080);
  std::vector<const void*> order;
  for (const DrawCommand& c : list.commands()) order.push_back(c.source);
  EXPECT_EQ(order, (std::vector<const void*>{behind, b, a, child, sprite}));
}

TEST_F(CanvasTest, ASwitchedOffCanvasShowsNothingAndTakesNoPointer) {
  Canvas* canvas = MakeCanvas("Popup", 3);
  MakeImage("Panel", canvas->transform(), {0, 0}, {400, 400});
  canvas->SetEnabled(false);
  DrawList list;
  world_->Module<RenderWorld>().BuildDrawList(list, 1920, 1080);
  EXPECT_TRUE(list.commands().empty());
  EXPECT_TRUE(UiRaycast::Hit({960, 540}).empty());
  canvas->SetEnabled(true);
  world_->Module<RenderWorld>().BuildDrawList(list, 1920, 1080);
  EXPECT_EQ(list.commands().size(), 1u);
  EXPECT_EQ(UiRaycast::Hit({960, 540}).size(), 1u);
}

// A canvas that has settled skips its refreshes until something it reads
// changes; each of these alone, with no other transform moving, lays it out
// again just as a canvas made afresh with the same settings.
TEST_F(CanvasTest, ASettledCanvasLaysOutAgainWhenAnythingItReadsChanges) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture: what they change comes in as an
    // argument or is reached through the static Screen.
    void (*change)(Canvas& canvas, Camera& main, Camera& other);  // other: a camera at another place
  } cases[] = {
      {"the camera moves", [](Canvas&, Camera& main, Camera&) { main.transform()->SetPosition({3, 1, -10}); }},
      {"the camera's lens", [](Canvas&, Camera& main, Camera&) { main.orthographicSize = 3; }},
      {"the screen", [](Canvas&, Camera&, Camera&) { Screen::SetSize(1024, 768); }},
      {"the plane distance", [](Canvas& c, Camera&, Camera&) { c.planeDistance = 20; }},
      {"the reference height", [](Canvas& c, Camera&, Camera&) { c.referenceResolution = {1280, 720}; }},
      {"the minimum width", [](Canvas& c, Camera&, Camera&) { c.minWidth = 2500; }},
      {"a new parent", [](Canvas& c, Camera&, Camera& other) { c.transform()->SetParent(other.transform(), false); }},
      {"a camera of its own", [](Canvas& c, Camera&, Camera& other) { c.worldCamera = &other; }},
      {"another main camera", [](Canvas&, Camera& main, Camera& other) {
         // The old camera loses the tag before the new one gets it, so the two never carry it
         // together.
         main.gameObject()->SetTag("Untagged");
         other.gameObject()->SetTag("MainCamera");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new world, or the changes of earlier cases would add up. The first
    // TearDown ends the world the test framework had set up, and the framework's own TearDown ends
    // that of the last case.
    TearDown();
    SetUp();
    GameObject* otherObject = world_->CreateObject("Other Camera");
    otherObject->transform()->SetPosition({-4, 2, -10});
    // This matters when the canvas becomes a child of this object: it must cancel the parent's
    // offset and scale of 2 to keep its place and size in the world.
    otherObject->transform()->SetLocalScale({2, 2, 1});
    Camera* other = otherObject->AddComponent<Camera>();  // the same lens: only its place tells it apart
    Canvas* canvas = MakeCanvas();
    world_->Frame(1.0 / 60);
    // A second frame with nothing changed, so that the canvas has settled before the change is
    // made.
    world_->Frame(1.0 / 60);
    c.change(*canvas, *camera_, *other);
    world_->Frame(1.0 / 60);
    Canvas* fresh = MakeCanvas("Fresh");
    fresh->planeDistance = canvas->planeDistance;
    fresh->referenceResolution = canvas->referenceResolution;
    fresh->minWidth = canvas->minWidth;
    fresh->worldCamera = canvas->worldCamera;
    // Laid out directly, after the settings are copied, so the older canvas is compared as the
    // single frame after the change left it.
    fresh->Refresh();
    const auto* rt = static_cast<RectTransform*>(canvas->transform());
    const auto* expected = static_cast<RectTransform*>(fresh->transform());
    // Compared in world space, as the two canvases may have different parents and so different
    // local values.
    EXPECT_NEAR(Vec3::Distance(rt->position(), expected->position()), 0, 1e-5);
    EXPECT_NEAR(Vec3::Distance(rt->lossyScale(), expected->lossyScale()), 0, 1e-7);
    ExpectNear(rt->sizeDelta(), expected->sizeDelta());
  }
}
