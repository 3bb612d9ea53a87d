// What the pointer hits on the user interface, topmost first, and a scroll
// view dragged within its bounds.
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
