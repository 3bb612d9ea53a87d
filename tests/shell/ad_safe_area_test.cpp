/*
 * Checks that UI moves out from under ad banners and that the camera, tool bar and backdrop suit
 * different screen shapes. Table tests feed plain numbers to the static formulas. The fixture
 * tests place real UI objects on the canvas, set the covered areas on Screen, run frames and
 * compare pixel rectangles before and after. Covered areas are shared Screen state, so they are
 * cleared after each fixture test.
 */
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "shell/ad_safe_area.h"
#include "shell/cover_screen.h"
#include "shell/fit_between_sides.h"
#include "shell/keep_view_width.h"
#include "shell_test_support.h"

using shell_test::ShellTest;

namespace {
// A 1280 x 720 window; banners are given in its pixels, origin lower left.
constexpr float kW = 1280, kH = 720;
// With the origin at the lower left, the top strip starts at y = 630, and the big banner fills x
// from 980 to 1280 and y from 0 to 250.
const ScreenArea kTopBanner{0, kH - 90, kW, 90};
const ScreenArea kBigBanner{kW - 300, 0, 300, 250};

// Adds pixel-level helpers to the shell world, so that layouts can be compared directly with the
// banner rectangles.
class AdSafeAreaTest : public ShellTest {
 protected:
  // Runs after the base constructor, so it replaces the 1920 x 1080 size set there.
  void SetUp() override { Screen::SetSize(static_cast<int>(kW), static_cast<int>(kH)); }
  void TearDown() override { Screen::SetCoveredAreas({}); }

  // Both anchors are the same point, so the size delta is the full size and the position is an
  // offset from that point.
  GameObject* Box(const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* o = MakeUi(name);
    auto* rt = static_cast<RectTransform*>(o->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return o;
  }
  // The object's rectangle on the screen, in pixels.
  ScreenArea OnScreen(GameObject* o) {
    // Corner 0 is the lower left and corner 2 the upper right, which is enough for an unrotated
    // rectangle.
    Vec3 c[4];
    static_cast<RectTransform*>(o->transform())->GetWorldCorners(c);
    const Vec3 lo = Camera::main()->WorldToScreenPoint(c[0]), hi = Camera::main()->WorldToScreenPoint(c[2]);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  // Half a pixel of slack keeps rectangles that merely touch, or differ by rounding, from counting
  // as overlapping.
  static bool Overlap(const ScreenArea& a, const ScreenArea& b) {
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
  }
};

// A dialog from x = 700 with width 400 ends at 1100, 120 past the big banner's left edge at 980,
// so it moves 120. In the last row 1250 - 980 asks for 270, but only 50 is left before the screen
// edge. A dialog starting at y = 300 is above the banner and stays.
TEST(AdSafeAreaFit, a_top_strip_lowers_the_top_and_a_corner_ad_pushes_left) {
  const struct {
    const char* what;
    ScreenArea self;
    std::vector<ScreenArea> covered;
    float topInset, shiftLeft;
  } cases[] = {
      {"nothing shown", {100, 100, 400, 300}, {}, 0, 0},
      {"top banner", {100, 100, 400, 300}, {kTopBanner}, 90, 0},
      {"a standard banner at the top is a strip too", {100, 100, 400, 300}, {{480, kH - 50, 320, 50}}, 50, 0},
      {"however narrow a wide screen makes it", {100, 100, 400, 300}, {{590, kH - 50, 100, 50}}, 50, 0},
      {"big banner clear of the dialog", {100, 300, 400, 300}, {kBigBanner}, 0, 0},
      {"big banner under the dialog's corner", {700, 100, 400, 300}, {kBigBanner}, 0, 120},
      {"never pushed off the left edge", {50, 100, 1200, 300}, {kBigBanner}, 0, 50},
  };
  for (const auto& c : cases) {
    const AdSafeArea_::Fit fit = AdSafeArea_::FitAround(c.self, c.covered, kW, kH);
    EXPECT_FLOAT_EQ(fit.topInset, c.topInset) << c.what;
    EXPECT_FLOAT_EQ(fit.shiftLeft, c.shiftLeft) << c.what;
  }
}

// Compares against positions measured before the banner, so it proves both the move and an exact
// return.
TEST_F(AdSafeAreaTest, the_top_banner_makes_room_and_its_going_gives_the_layout_back) {
  GameObject* title = Box("Title", {0.5f, 1}, {0, -60}, {600, 100});     // along the top edge
  GameObject* next = Box("Next", {0.5f, 0}, {0, 80}, {300, 120});        // along the bottom edge
  auto* area = canvas_->AddComponent<AdSafeArea>();
  area->avoidTopBanner = true;
  area->content = {title, next};
  RunFrames(2);
  const ScreenArea titleBefore = OnScreen(title), nextBefore = OnScreen(next);
  ASSERT_TRUE(Overlap(titleBefore, kTopBanner)) << "the fixture's title lies where the banner comes";

  Screen::SetCoveredAreas({kTopBanner});
  RunFrames(2);
  EXPECT_FALSE(Overlap(OnScreen(title), kTopBanner));
  EXPECT_LE(OnScreen(title).yMax(), kTopBanner.y + 0.5f);
  EXPECT_FALSE(Overlap(OnScreen(title), OnScreen(next)));
  // The height above the bottom edge shrinks by 630 / 720 = 0.875, in step with the room left
  // under the banner.
  EXPECT_NEAR(OnScreen(next).y, nextBefore.y * (kH - 90) / kH, 0.5f) << "the bottom row stays at the bottom";

  Screen::SetCoveredAreas({});
  RunFrames(2);
  EXPECT_NEAR(OnScreen(title).yMax(), titleBefore.yMax(), 0.01f);
  EXPECT_NEAR(OnScreen(title).width, titleBefore.width, 0.01f);
  EXPECT_NEAR(OnScreen(next).y, nextBefore.y, 0.01f);
}

// The clock is stopped before the banner arrives, so a slide driven by scaled time would never
// move.
TEST_F(AdSafeAreaTest, a_dialog_slides_clear_of_the_big_banner_even_while_the_game_is_paused) {
  GameObject* popup = Box("Popup", {0.5f, 0.5f}, {150, -100}, {1000, 720});
  popup->AddComponent<AdSafeArea>()->avoidBigBanner = true;
  RunFrames(1);
  const ScreenArea before = OnScreen(popup);
  Time::SetTimeScale(0);
  Screen::SetCoveredAreas({kBigBanner});
  ASSERT_TRUE(Overlap(before, kBigBanner));
  RunSeconds(1);
  EXPECT_FALSE(Overlap(OnScreen(popup), kBigBanner));
  EXPECT_GE(OnScreen(popup).x, 0);
  Screen::SetCoveredAreas({});
  RunSeconds(1);
  EXPECT_NEAR(OnScreen(popup).x, before.x, 0.5f) << "back in the middle once the banner goes";
}

// Narrow screens keep 19.2 units of width: 19.2 / 2 / (4/3) = 7.2, while wide ones stay at 5.4.
// The tool bar gets the width left beside 720 of panels, capped at full scale: 2340 - 720 = 1620
// exceeds 1240, so the scale is 1.
TEST(ScreenShapes, narrow_screens_keep_the_width_and_the_tool_bar_shrinks_between_the_panels) {
  const struct {
    const char* shape;
    float aspect;
    float orthographicSize;
    float toolbarScale;
  } cases[] = {
      {"4:3", 4.0f / 3, 7.2f, (1440 - 720) / 1240.0f},
      {"16:10", 16.0f / 10, 6.0f, (1728 - 720) / 1240.0f},
      {"16:9", 16.0f / 9, 5.4f, (1920 - 720) / 1240.0f},
      {"19.5:9", 19.5f / 9, 5.4f, 1},
      {"21:9", 21.0f / 9, 5.4f, 1},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(KeepViewWidth::SizeFor(5.4f, 19.2f, c.aspect), c.orthographicSize, 1e-4f) << c.shape;
    EXPECT_NEAR(FitBetweenSides::ScaleFor(1080 * c.aspect, 1240, 720), c.toolbarScale, 1e-4f) << c.shape;
    const Vec2 cover = CoverScreen::ScaleFor({2340, 1080}, {1080 * c.aspect, 1080});
    EXPECT_NEAR(cover.x, std::max(1.0f, 1080 * c.aspect / 2340), 1e-4f) << c.shape;
    EXPECT_FLOAT_EQ(cover.y, 1) << c.shape;
  }
}
}  // namespace
