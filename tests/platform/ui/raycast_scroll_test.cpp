// What the pointer hits on the user interface, topmost first, and a scroll
// view dragged within its bounds.
#include <functional>

#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_raycast.h"
#include "ui_test_support.h"

namespace {
class RaycastTest : public UiScene {};

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> out;
  for (GameObject* o : objects) out.push_back(o->name());
  return out;
}
}  // namespace

TEST_F(RaycastTest, HitsAreTopmostFirstByCanvasOrderThenDrawOrder) {
  Canvas* high = MakeCanvas("High", 5);
  Canvas* low = MakeCanvas("Low", 0);
  MakeImage("Popup", high->transform(), {0, 0}, {200, 200});
  Image* panel = MakeImage("Panel", low->transform(), {0, 0}, {800, 600});
  MakeImage("Button", panel->transform(), {0, 0}, {300, 100});
  MakeImage("Later", low->transform(), {0, 0}, {100, 100});
  Image* quiet = MakeImage("Quiet", low->transform(), {0, 0}, {100, 100});
  quiet->raycastTarget = false;
  Image* hidden = MakeImage("Hidden", low->transform(), {0, 0}, {100, 100});
  hidden->gameObject()->SetActive(false);
  MakeImage("Elsewhere", low->transform(), {700, 0}, {100, 100});

  EXPECT_EQ(Names(UiRaycast::Hit({960, 540})), (std::vector<std::string>{"Popup", "Later", "Button", "Panel"}));
  // 200 canvas units right of the centre: only the panel and the button reach there.
  EXPECT_EQ(Names(UiRaycast::Hit({960 + 140, 540})), (std::vector<std::string>{"Button", "Panel"}));
  EXPECT_EQ(Names(UiRaycast::Hit({960 + 700, 540})), (std::vector<std::string>{"Elsewhere"}));
  EXPECT_TRUE(UiRaycast::Hit({5, 5}).empty());
  // The topmost alone, found without sorting: the higher canvas comes first in
  // the walk here, the later sibling last.
  for (Vec2 at : {Vec2{960, 540}, Vec2{960 + 140, 540}, Vec2{960 + 700, 540}, Vec2{5, 5}}) {
    const std::vector<GameObject*> all = UiRaycast::Hit(at);
    EXPECT_EQ(UiRaycast::First(at), all.empty() ? nullptr : all.front()) << at.x;
  }
}

TEST_F(RaycastTest, HitsFollowTheWindowSizeAndTheRectangleOnScreen) {
  Canvas* canvas = MakeCanvas();
  RectTransform* corner = MakeRect("Corner", canvas->transform(), {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 100});
  corner->gameObject()->AddComponent<Image>();
  Screen::SetSize(2340, 1080);
  world_->Frame(1.0 / 60);
  EXPECT_EQ(Names(UiRaycast::Hit({2340 - 50, 50})), (std::vector<std::string>{"Corner"}));
  Vec2 at;
  ASSERT_TRUE(UiRaycast::ScreenPointOf(corner->gameObject(), at));
  ExpectNear(at, {2340 - 50, 50}, 0.05f);
}

// A hit test keeps what it worked out about each rectangle for the next one;
// every change that moves a rectangle on screen must show at the next test.
TEST_F(RaycastTest, HitsFollowEveryChangeMadeAfterAnEarlierTest) {
  Canvas* canvas = MakeCanvas();
  Image* panel = MakeImage("Panel", canvas->transform(), {0, 0}, {400, 400});
  panel->raycastTarget = false;
  Image* button = MakeImage("Button", panel->transform(), {0, 0}, {100, 100});
  // Fills the panel: its rectangle follows the panel's size, its own transform stays as it is.
  RectTransform* fill = MakeRect("Fill", panel->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  fill->gameObject()->AddComponent<Image>()->transform()->SetSiblingIndex(0);
  Image* elsewhere = MakeImage("Elsewhere", canvas->transform(), {-600, 0}, {100, 100});
  elsewhere->raycastTarget = false;
  // A canvas unit is a pixel of this 1080-pixel-high screen.
  auto px = [](float units) { return static_cast<float>(Screen::width()) / 2 + units; };
  auto name = [](Vec2 at) {
    GameObject* o = UiRaycast::First(at);
    return o ? o->name() : std::string("-");
  };
  auto* buttonRect = static_cast<RectTransform*>(button->transform());
  auto* panelRect = static_cast<RectTransform*>(panel->transform());
  struct Step {
    const char* change;
    std::function<void()> apply;
    float at;  // canvas units right of the centre
    const char* hit;
  };
  const std::vector<Step> steps = {
      {"as built", [] {}, 0, "Button"},
      {"as built, beside the button", [] {}, 150, "Fill"},
      {"the button moves", [&] { buttonRect->SetAnchoredPosition({150, 0}); }, 150, "Button"},
      {"the button moved away from the centre", [] {}, 0, "Fill"},
      {"its parent moves", [&] { panelRect->SetAnchoredPosition({-150, 0}); }, 0, "Button"},
      {"its parent grows", [&] { panelRect->SetSizeDelta({800, 400}); }, 200, "Fill"},
      {"its parent turns", [&] { panelRect->SetLocalEulerAngles({0, 0, 180}); }, -300, "Button"},
      {"it is turned off", [&] { button->gameObject()->SetActive(false); }, -300, "Fill"},
      {"it is turned on", [&] { button->gameObject()->SetActive(true); }, -300, "Button"},
      {"it is squashed flat", [&] { buttonRect->SetLocalScale({0, 1, 1}); }, -300, "Fill"},
      {"it is unsquashed", [&] { buttonRect->SetLocalScale({1, 1, 1}); }, -300, "Button"},
      {"it goes to another parent",
       [&] { buttonRect->SetParent(elsewhere->transform(), false); }, -600 + 150, "Button"},
      {"its old place", [] {}, -300, "Fill"},
      // The canvas follows the camera's view, so the screen shows the same.
      {"the camera zooms out", [&] { camera_->orthographicSize *= 2; }, -600 + 150, "Button"},
      {"the camera zoomed out, beside it", [] {}, -600 + 210, "Fill"},
  };
  for (const Step& step : steps) {
    step.apply();
    EXPECT_EQ(name({px(step.at), 540}), step.hit) << step.change;
  }
}

namespace {
// A 1000 x 200 view on a 3000 x 200 strip of tools.
class ScrollTest : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    Canvas* canvas = MakeCanvas();
    RectTransform* view = MakeRect("ToolBox", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 200});
    view->gameObject()->AddComponent<Image>();
    content_ = MakeRect("Content", view, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {3000, 200});
    scroll_ = view->gameObject()->AddComponent<ScrollRect>();
    scroll_->content = content_;
    scroll_->vertical = false;
  }
  void Drag(float dx, float dy) {
    PointerEventData e;
    scroll_->OnBeginDrag(e);
    e.delta = {dx, dy};
    scroll_->OnDrag(e);
    scroll_->OnEndDrag(e);
  }
  RectTransform* content_ = nullptr;
  ScrollRect* scroll_ = nullptr;
};
}  // namespace

TEST_F(ScrollTest, DraggingMovesTheContentWithinItsEdges) {
  Drag(-300, 50);  // pixels equal canvas units on a 1080-pixel-high screen; vertical is off
  ExpectNear(content_->anchoredPosition(), {-300, 0});
  Drag(-5000, 0);  // the content's right edge stops at the view's
  ExpectNear(content_->anchoredPosition(), {-2000, 0});
  Drag(+9000, 0);
  ExpectNear(content_->anchoredPosition(), {0, 0});
}

TEST_F(ScrollTest, ASwitchedOffScrollViewDoesNotMove) {
  scroll_->SetEnabled(false);
  Drag(-300, 0);
  ExpectNear(content_->anchoredPosition(), {0, 0});
}
