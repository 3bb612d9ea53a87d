/*
 * Checks the components that size sprites to the camera's view or pin objects to its edges. The
 * formulas are tested on plain numbers first. After that each test sets screen and camera, adds a
 * component to an object, runs one frame so it starts, and compares the resulting transform. The
 * last test covers reading an anchor point from stored field values.
 */
#include "platform/assets/resources.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "shell/bg_scale_to_screen_size.h"
#include "shell/cover_screen.h"
#include "shell/my_set_anchor.h"
#include "shell/scale_height_to_screen_height.h"
#include "shell/scale_width_to_screen_width.h"
#include "shell/screen_fit.h"
#include "shell_test_support.h"

using shell_test::ShellTest;

namespace {
// Compares each axis within a small tolerance, since the expected scales are rounded quotients;
// the label tells which fit failed.
void Near(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}
}  // namespace

TEST(ScreenFit, a_four_unit_sprite_spans_a_tall_phone_at_one_point_four) {
  const ScreenFit fit{10, 9.0f / 16.0f};  // orthographic size 5 on a 9:16 screen
  Near(fit.ToWidth({4, 2}), {1.40625f, 1.40625f, 0}, "width");
  Near(fit.ToHeight({4, 2}), {5, 5, 0}, "height");
  Near(fit.Fill({4, 2}), {1.40625f, 5, 1}, "fill");
}

// Sets up the tall view and makes sprites to be fitted to it.
class FitBehaviours : public ShellTest {
 protected:
  // A 9:16 screen seen by a camera of orthographic size 5.
  void SetUp() override {
    Screen::SetSize(1080, 1920);
    Camera::main()->orthographicSize = 5;
  }
  GameObject* SpriteObject(const char* art) {
    GameObject* o = Make("Sprite");
    // An uneven starting scale shows whether a fit replaces the old scale or multiplies it.
    o->transform()->SetLocalScale({2, 3, 1});
    o->AddComponent<SpriteRenderer>()->sprite = Resources::LoadSprite(art);
    return o;
  }
};

// One frame is enough for all three to act. The view is 5.625 x 10, so the width factor is 5.625 /
// 23.4, about 0.24, and the height factor 10 / 10.8, about 0.93.
TEST_F(FitBehaviours, each_fit_sizes_its_sprite_to_the_view_when_it_starts) {
  // 2340 x 1080 px: 23.4 x 10.8 units at scale 1.
  const char* art = "Menus/MainScreen/background";
  GameObject* wide = SpriteObject(art);
  wide->AddComponent<ScaleWidthToScreenWidth>();
  GameObject* tall = SpriteObject(art);
  tall->AddComponent<ScaleHeightToScreenHeight>();
  GameObject* fill = SpriteObject(art);
  fill->AddComponent<BgScaleToScreenSize>();
  RunFrames(1);
  const float width = 10 * 9.0f / 16.0f;
  Near(wide->transform()->localScale(), {width / 23.4f, width / 23.4f, 0}, "width");
  Near(tall->transform()->localScale(), {10 / 10.8f, 10 / 10.8f, 0}, "height");
  Near(fill->transform()->localScale(), {width / 23.4f, 10 / 10.8f, 1}, "fill");
}

// Covers both ways of having nothing to measure: no renderer at all, and a renderer whose sprite
// is unset. The scale must stay exactly as given in either case.
TEST_F(FitBehaviours, an_object_without_a_sprite_keeps_its_scale) {
  GameObject* bare = Make("Bare");
  bare->transform()->SetLocalScale({2, 3, 1});
  bare->AddComponent<ScaleWidthToScreenWidth>();
  bare->AddComponent<ScaleHeightToScreenHeight>();
  bare->AddComponent<BgScaleToScreenSize>();
  GameObject* empty = Make("Empty");
  empty->transform()->SetLocalScale({2, 3, 1});
  empty->AddComponent<SpriteRenderer>();
  empty->AddComponent<BgScaleToScreenSize>();
  RunFrames(1);
  Near(bare->transform()->localScale(), {2, 3, 1}, "no renderer");
  Near(empty->transform()->localScale(), {2, 3, 1}, "no sprite");
}

// At 21:9 the view is 10.8 * 2520 / 1080 = 25.2 wide, more than the room's 23.4, so only x grows.
// At 4:3 it is 14.4 high but just 19.2 wide, so only y grows. An axis that already covers the view
// keeps its scale of 1.
TEST_F(FitBehaviours, a_world_backdrop_stretches_only_along_the_side_the_view_outgrows) {
  // A 23.4 x 10.8 unit room under a camera of orthographic size 5.4 (16:9 shows 19.2 x 10.8).
  const struct {
    int width, height;
    float orthographicSize;
    Vec3 scale;
  } cases[] = {
      {1920, 1080, 5.4f, {1, 1, 1}},                  // drawn for it: unchanged
      {2520, 1080, 5.4f, {25.2f / 23.4f, 1, 1}},      // 21:9: wider
      {1440, 1080, 7.2f, {1, 14.4f / 10.8f, 1}},      // 4:3 with the camera showing more height
  };
  for (const auto& c : cases) {
    // Screen and camera have to be set before the frame in which the new room starts. Rooms from
    // earlier rows stay in the world, but only the newest is checked.
    Screen::SetSize(c.width, c.height);
    Camera::main()->orthographicSize = c.orthographicSize;
    GameObject* room = SpriteObject("Menus/MainScreen/background");
    room->AddComponent<CoverScreen>();
    RunFrames(1);
    Near(room->transform()->localScale(), c.scale, "cover");
  }
}

// Half of the 5.625 width is 2.8125, so the corners lie at x = ±2.8125 and y = ±5.
TEST_F(FitBehaviours, an_anchor_pins_its_object_to_that_point_of_the_view) {
  // The view is 5.625 x 10 units around the camera at (0, 0).
  const float hw = 10 * 9.0f / 16.0f / 2;
  const struct {
    MyAnchorPoint anchor;
    Vec3 at;
  } cases[] = {
      {MyAnchorPoint::LeftBottom, {-hw, -5, 0}}, {MyAnchorPoint::RightBottom, {hw, -5, 0}},
      {MyAnchorPoint::TopLeft, {-hw, 5, 0}},     {MyAnchorPoint::TopRight, {hw, 5, 0}},
      {MyAnchorPoint::CenterBottom, {0, -5, 0}}, {MyAnchorPoint::CenterTop, {0, 5, 0}},
      {MyAnchorPoint::CenterLeft, {-hw, 0, 0}},  {MyAnchorPoint::CenterRight, {hw, 0, 0}},
      {MyAnchorPoint::Center, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    GameObject* o = Make("Pinned");
    // Starts away from every expected point, so even the Center row proves that the object was
    // moved.
    o->transform()->SetPosition({7, 7, 0});
    o->AddComponent<MySetAnchor>()->MyAnchorPoint = c.anchor;
    RunFrames(1);
    const Vec3 p = o->transform()->position();
    EXPECT_NEAR(p.x, c.at.x, 1e-4f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(p.y, c.at.y, 1e-4f) << static_cast<int>(c.anchor);
  }
}

// With the camera at (3, 1), the bottom centre is 5 below it, at (3, -4). The explicit
// SetAnchorMethod call does the move here, as no frame runs after the camera changes.
TEST_F(FitBehaviours, an_anchor_follows_the_camera_when_asked_again) {
  GameObject* o = Make("Tray parent");
  auto* anchor = o->AddComponent<MySetAnchor>();
  anchor->MyAnchorPoint = MyAnchorPoint::CenterBottom;
  RunFrames(1);
  Camera::main()->transform()->SetPosition({3, 1, -10});
  anchor->SetAnchorMethod();
  EXPECT_NEAR(o->transform()->position().x, 3, 1e-4f);
  EXPECT_NEAR(o->transform()->position().y, -4, 1e-4f);
}

// Values are accepted by name or by position, 6 being CenterLeft. An unknown name or the number 9
// must return false, fill in the error and leave the last good value in place.
TEST(MyAnchorPointField, reads_names_and_numbers_and_rejects_the_rest) {
  MyAnchorPoint a = MyAnchorPoint::Center;
  std::string error;
  EXPECT_TRUE(FieldTraits<MyAnchorPoint>::FromValue(Value::String("TopRight"), a, error));
  EXPECT_EQ(a, MyAnchorPoint::TopRight);
  EXPECT_TRUE(FieldTraits<MyAnchorPoint>::FromValue(Value::Int(6), a, error));
  EXPECT_EQ(a, MyAnchorPoint::CenterLeft);
  EXPECT_FALSE(FieldTraits<MyAnchorPoint>::FromValue(Value::String("Middle"), a, error));
  EXPECT_FALSE(FieldTraits<MyAnchorPoint>::FromValue(Value::Int(9), a, error));
  EXPECT_EQ(a, MyAnchorPoint::CenterLeft);
  EXPECT_FALSE(error.empty());
}
