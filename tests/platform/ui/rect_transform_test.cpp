// Rect transforms: where anchors, pivot, anchored position and size put an
// object in its parent, and how children follow when the parent is resized.
#include "ui_test_support.h"

namespace {
// Checks the arithmetic that places a rectangle in its parent. Local position is measured from the
// parent's pivot to the child's pivot, while anchored position is measured from the point the
// anchors mark, so the two differ unless that point is the parent's pivot. Most tests start from
// the parent made here, whose edges lie at -200 and 200 across and -100 and 100 up. They then
// change one side of the relation and read the other, with no frame run in between.
class RectTransformTest : public UiScene {
 protected:
  // A 400 x 200 parent centred on its pivot.
  RectTransform* Parent() {
    return MakeRect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  }
};
}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAnchoredPositionAndSizePlaceTheRectangle) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    // Anchor point plus anchored position: the top-right corner case gives 200 - 10 = 190 and 100
    // - 10 = 90. With stretched anchors the pivot picks the point between them, so "right half",
    // with its pivot at the left edge, lands on 0.
    Vec2 localPosition;  // where the pivot ends up in the parent
    // The span between the anchors plus sizeDelta: with a margin 400 - 20 = 380 and 200 - 20 =
    // 180. Where the anchors coincide the span is 0 and sizeDelta is the size.
    Vec2 size;
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 40}, {10, 20}, {50, 40}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 40}, {-195, -95}, {50, 40}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 40}, {190, 90}, {50, 40}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {0, 0}, {380, 180}},
      {"bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 50}, {0, -70}, {400, 50}},
      {"right half", {0.5f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {200, 200}},
      {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {60, 60}, {0, 0}, {60, 60}},
  };
  RectTransform* parent = Parent();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* rt = MakeRect(c.what, parent, c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
    ExpectNear(rt->localPosition().xy(), c.localPosition);
    ExpectNear(rt->anchoredPosition(), c.anchored);
    ExpectNear(rt->size(), c.size);
    // rect() is measured from the object's own pivot, so a pivot of {0, 1} on a 60 x 60 object
    // gives a lower corner of {0, -60}.
    ExpectNear(rt->rect().min(), {-c.pivot.x * c.size.x, -c.pivot.y * c.size.y});
  }
}

TEST_F(RectTransformTest, TheOrderInWhichSettingsArriveDoesNotMatter) {
  RectTransform* parent = Parent();
  RectTransform* a = MakeRect("A", parent, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 40});
  GameObject* o = world_->CreateObject("B", parent->transform(), &RectTransform::StaticType());
  auto* b = static_cast<RectTransform*>(o->transform());
  // The anchored position has to survive the later changes of pivot and anchors, with the local
  // position worked out anew from it; otherwise the result would not be A's {190, 90}.
  b->SetAnchoredPosition({-10, -10});  // before the anchors, as an alphabetical scene file gives them
  b->SetSizeDelta({50, 40});
  b->SetPivot({1, 1});
  b->SetAnchorMax({1, 1});
  b->SetAnchorMin({1, 1});
  ExpectNear(b->localPosition().xy(), a->localPosition().xy());
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPositionsWhenTheParentIsResized) {
  RectTransform* parent = Parent();
  RectTransform* corner = MakeRect("Corner", parent, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 40});
  RectTransform* stretch = MakeRect("Stretch", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  RectTransform* inner = MakeRect("Inner", stretch, {0, 0}, {0, 0}, {0, 0}, {4, 4}, {10, 10});
  RectTransform* centred = MakeRect("Centred", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 0}, {10, 10});

  // The right and top edges move to 400 and 150, so the corner goes to 390 and 140. Inner is a
  // grandchild: it moves only because the new size of Stretch is passed on.
  parent->SetSizeDelta({800, 300});
  ExpectNear(corner->localPosition().xy(), {390, 140});
  ExpectNear(corner->anchoredPosition(), {-10, -10});
  ExpectNear(stretch->size(), {780, 280});
  ExpectNear(inner->localPosition().xy(), {-390 + 4, -140 + 4});  // follows the stretched rectangle's corner
  ExpectNear(centred->localPosition().xy(), {30, 0});

  parent->SetPivot({0, 0});  // the parent's rectangle moves under its children
  // With the pivot at its lower left corner the parent spans 0 to 800 and 0 to 300, so the
  // corner's local position becomes 800 - 10 and 300 - 10.
  ExpectNear(corner->localPosition().xy(), {790, 290});
}

TEST_F(RectTransformTest, MovingTheLocalPositionMovesTheAnchoredPositionWithIt) {
  RectTransform* parent = Parent();
  RectTransform* corner = MakeRect("Corner", parent, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 40});
  // A tween sets the local position; the anchored position is read from it.
  corner->SetLocalPosition({150, 60, 0});
  // The anchor point is {200, 100}, so {150, 60} reads back as {-50, -40}.
  ExpectNear(corner->anchoredPosition(), {-50, -40});
  parent->SetSizeDelta({600, 200});
  // The right edge is now at 300, and 300 - 50 = 250. Had the move not reached the anchored
  // position, the resize would have put the corner back at 290.
  ExpectNear(corner->localPosition().xy(), {250, 60});
  EXPECT_FLOAT_EQ(corner->localPosition().z, 0);
}

TEST_F(RectTransformTest, ACopyKeepsItsLayoutSettings) {
  RectTransform* parent = Parent();
  RectTransform* corner = MakeRect("Corner", parent, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 40});
  GameObject* copy = world_->Instantiate(*corner->gameObject(), parent);
  // A cast that is checked at run time, because the copy must get a RectTransform and not a plain
  // Transform.
  auto* rt = dynamic_cast<RectTransform*>(copy->transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchorMin(), Vec2(1, 0));
  EXPECT_EQ(rt->sizeDelta(), Vec2(50, 40));
  ExpectNear(rt->anchoredPosition(), {-10, 10});
}

TEST_F(RectTransformTest, SceneFilesSetTheRectangleThroughItsFields) {
  const TypeInfo& type = RectTransform::StaticType();
  for (const char* field : {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "localPosition"})
    EXPECT_NE(type.FindField(field), nullptr) << field;
  RectTransform* parent = Parent();
  std::string error;
  ASSERT_TRUE(type.FindField("sizeDelta")->set(*parent, Value::Vector2({100, 50}), error)) << error;
  EXPECT_EQ(parent->sizeDelta(), Vec2(100, 50));
  EXPECT_EQ(type.FindField("anchoredPosition")->get(*parent).v.xy(), Vec2(0, 0));
}
