/*
 * Checks the physics queries, line casts and point overlaps, against boxes and edges whose
 * outlines can be worked out by hand. Most tests place colliders through the shared fixture and
 * query at once, since a query must see the current pose and shape without waiting for a fixed
 * step. The parameterised part runs one check over a table of parent and child poses, taking its
 * sample points from the object's own transform. The last test builds its colliders by type and
 * field name instead of through typed members.
 */
#include <gtest/gtest.h>

#include "physics_test_support.h"
#include "platform/physics/physics2d.h"

namespace physics_test {
namespace {

using Queries = PhysicsTest;

TEST_F(Queries, ALineCastHitsTheNearerOfTwoBoxesAndMissesWhenClear) {
  // The farther box is made first, so creation order alone cannot give the expected nearest-first
  // results.
  Box("far", {6, 0});
  Box("near", {3, 0});

  RaycastHit2D hit = Physics2D::Linecast({0, 0}, {10, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject()->name(), "near");
  // The near box is centred on x = 3 and 1 wide, so its left face is at 2.5, a quarter of the way
  // along a line of length 10.
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.fraction, 0.25f, 1e-4f);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);

  std::vector<RaycastHit2D> all = Physics2D::LinecastAll({0, 0}, {10, 0});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject()->name(), "near");
  EXPECT_EQ(all[1].gameObject()->name(), "far");

  EXPECT_FALSE(Physics2D::Linecast({0, 2}, {10, 2}));  // passes above both
  EXPECT_FALSE(Physics2D::Linecast({0, 0}, {2, 0}));   // stops short
  // The line ends at x = 4, past the near box's face at 2.5 but short of the far one's at 5.5.
  EXPECT_EQ(Physics2D::LinecastAll({0, 0}, {4, 0}).size(), 1u);
}

TEST_F(Queries, ALineStartingInsideABoxHitsItAtOnce) {
  Box("around", {0, 0}, {2, 2});
  Box("ahead", {5, 0});
  for (Vec2 to : {Vec2(10, 0), Vec2(0, 0)}) {  // a line, and a line of no length
    RaycastHit2D hit = Physics2D::Linecast({0, 0}, to);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject()->name(), "around");
    EXPECT_EQ(hit.fraction, 0);
  }
}

TEST_F(Queries, QueriesSeeObjectsWhereTheyAreNowBetweenSteps) {
  GameObject* parent = world_.CreateObject("parent");
  Box("child", {0, 0}, {1, 1}, parent->transform());
  RunSteps(1);
  // Only the parent moves, so the child's box must follow through the hierarchy: it now spans x
  // from 6.5 to 7.5.
  parent->transform()->SetLocalPosition({7, 0, 0});  // no step since
  EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}).empty());
  ASSERT_EQ(Physics2D::OverlapPoint({7, 0}).size(), 1u);
  EXPECT_EQ(Physics2D::Linecast({0, 0}, {10, 0}).point.x, 6.5f);
}

TEST_F(Queries, OverlapPointListsTopmostFirst) {
  GameObject* a = Box("a", {0, 0}, {4, 4});
  // Along x, a spans -2 to 2, b -1.5 to 2.5 and c -2.5 to 1.5. All three hold the origin, but only
  // b reaches 2.3.
  Box("b", {0.5f, 0}, {4, 4});
  Box("c", {-0.5f, 0}, {4, 4});
  Box("elsewhere", {10, 0});
  GameObject* off = Box("off", {0, 0});
  off->GetComponent<BoxCollider2D>()->SetEnabled(false);
  auto names = [](const std::vector<Collider2D*>& found) {
    std::string s;
    for (Collider2D* c : found) s += c->name();
    return s;
  };

  EXPECT_EQ(names(Physics2D::OverlapPoint({0, 0})), "cba");  // later made on top
  EXPECT_EQ(names(Physics2D::OverlapPoint({2.3f, 0})), "b");
  EXPECT_EQ(names(Physics2D::OverlapPoint({5, 5})), "");

  // The higher key puts a first; b and c tie at 0 and fall back to the later made on top, giving
  // "acb".
  Physics2D::SetSortKey([a](const GameObject* o) { return o == a ? 5 : 0; });
  EXPECT_EQ(names(Physics2D::OverlapPoint({0, 0})), "acb");
  // The key function holds a pointer to an object of this test's world, so it must not stay set
  // after the test.
  Physics2D::SetSortKey(nullptr);

  GameObject* copy = world_.Instantiate(*a);
  copy->SetName("copy");
  copy->transform()->SetLocalPosition({20, 0, 0});
  // The copy is centred on x = 20. A point 1.5 away on both axes is inside only if the 4 x 4 size
  // was copied too, as a unit box would end at 20.5.
  EXPECT_EQ(names(Physics2D::OverlapPoint({21.5f, 1.5f})), "copy");
}

// Where a collider ends up under a parent that is moved, turned, scaled or
// mirrored: a point near each corner of the box must be inside, a point just
// beyond each side outside.
struct PoseCase {
  const char* label;
  Vec3 parentPosition, parentEuler, parentScale;
  Vec3 childPosition, childEuler, childScale;
  // Both are in the child's local space, before either object's scale applies.
  Vec2 size, offset;
};

class ColliderPose : public PhysicsTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(ColliderPose, FollowsTheWorldPoseOfItsObject) {
  const PoseCase& c = GetParam();
  GameObject* parent = world_.CreateObject("parent");
  parent->transform()->SetLocalPosition(c.parentPosition);
  parent->transform()->SetLocalEulerAngles(c.parentEuler);
  parent->transform()->SetLocalScale(c.parentScale);
  GameObject* child = Box("child", {0, 0}, c.size, parent->transform());
  child->transform()->SetLocalPosition(c.childPosition);
  child->transform()->SetLocalEulerAngles(c.childEuler);
  child->transform()->SetLocalScale(c.childScale);
  auto* box = child->GetComponent<BoxCollider2D>();
  box->offset = c.offset;
  RunSteps(1);

  // Sample points lie at 0.9 of the half size for inside and 1.1 for outside, which leaves room
  // for rounding yet catches a wrong pose. In the "moved" case the centre is 3 + 1 + 0.5 = 4.5 in
  // x and -2 + 1 = -1 in y, so the inside points are at x 3.6 and 5.4, y -1.45 and -0.55.
  const Vec2 h = c.size * 0.5f;
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      const Vec2 inside = c.offset + Vec2(sx * h.x * 0.9f, sy * h.y * 0.9f);
      const Vec3 world = child->transform()->TransformPoint(inside);
      EXPECT_TRUE(box->OverlapPoint(world.xy())) << c.label << " corner " << sx << "," << sy;
    }
  for (Vec2 beyond : {Vec2(h.x * 1.1f, 0), Vec2(-h.x * 1.1f, 0), Vec2(0, h.y * 1.1f), Vec2(0, -h.y * 1.1f)}) {
    const Vec3 world = child->transform()->TransformPoint(c.offset + beyond);
    EXPECT_FALSE(box->OverlapPoint(world.xy())) << c.label << " beyond " << beyond.x << "," << beyond.y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, ColliderPose,
    ::testing::Values(
        PoseCase{"moved", {3, -2, 0}, {}, {1, 1, 1}, {1, 1, 0}, {}, {1, 1, 1}, {2, 1}, {0.5f, 0}},
        PoseCase{"turned", {0, 0, 0}, {0, 0, 30}, {1, 1, 1}, {2, 0, 0}, {0, 0, 45}, {1, 1, 1}, {2, 1}, {0, 0.5f}},
        PoseCase{"scaled", {1, 1, 0}, {}, {2, 3, 1}, {0, 0, 0}, {}, {0.5f, 1, 1}, {2, 1}, {1, 0}},
        PoseCase{"turned parent, uneven scale", {0, 0, 0}, {0, 0, 90}, {3, 1, 1}, {1, 0, 0}, {0, 0, 30}, {1, 1, 1}, {2, 1}, {0, 0}},
        PoseCase{"mirrored by y 180", {0, 0, 0}, {0, 180, 0}, {1, 1, 1}, {2, 0, 0}, {}, {1, 1, 1}, {1, 2}, {1, 0}},
        PoseCase{"negative scale", {5, 0, 0}, {0, 0, 20}, {-1, 2, 1}, {1, 1, 0}, {}, {1, -0.5f, 1}, {2, 1}, {0.5f, 0.5f}},
        PoseCase{"canvas-sized", {0, 0, 10}, {}, {0.01f, 0.01f, 1}, {300, -200, 0}, {0, 0, 10}, {1, 1, 1}, {120, 80}, {0, 0}}),
    [](const auto& info) {
      // GoogleTest rejects spaces and punctuation in parameter names, so each such character
      // becomes an underscore: "negative scale" turns into "negative_scale". Names must also stay
      // unique, so two labels may not differ in punctuation alone.
      std::string s = info.param.label;
      for (char& ch : s)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

TEST_F(Queries, AMirroredParentPutsTheBoxOnTheOtherSide) {
  GameObject* parent = world_.CreateObject("parent");
  parent->transform()->SetLocalEulerAngles({0, 180, 0});
  Box("child", {0, 0}, {1, 1}, parent->transform())->GetComponent<BoxCollider2D>()->offset = {2, 0};
  // A half turn about y takes local x to -x, so the offset of 2 lands the unit box between -2.5
  // and -1.5.
  EXPECT_EQ(Physics2D::OverlapPoint({-2, 0}).size(), 1u);
  EXPECT_TRUE(Physics2D::OverlapPoint({2, 0}).empty());
}

TEST_F(Queries, AColliderScaledToNothingContainsNothingAndGrowsBack) {
  GameObject* o = Box("o", {0, 0}, {2, 2});
  o->transform()->SetLocalScale({0, 0, 0});
  RunSteps(1);
  EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}).empty());
  EXPECT_TRUE(Physics2D::OverlapPoint({0.9f, 0.9f}).empty());  // not a stand-in unit box
  o->transform()->SetLocalScale({1, 1, 1});
  // No step runs after the scale is restored, so the query itself has to bring the shape back.
  EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}).size(), 1u);
}

TEST_F(Queries, SceneFieldsShapeTheCollider) {
  GameObject* o = world_.CreateObject("o");
  Component* box = o->AddComponent(*Types::Find("BoxCollider2D"));
  Component* edge = o->AddComponent(*Types::Find("EdgeCollider2D"));
  std::string error;
  const TypeInfo& boxType = box->Type();
  ASSERT_TRUE(boxType.FindField("size")->set(*box, Value::Vector2({4, 2}), error)) << error;
  ASSERT_TRUE(boxType.FindField("offset")->set(*box, Value::Vector2({10, 0}), error)) << error;
  ASSERT_TRUE(boxType.FindField("isTrigger")->set(*box, Value::Bool(true), error)) << error;
  ASSERT_TRUE(edge->Type().FindField("points")->set(
      *edge, Value::Array({Value::Vector2({0, 5}), Value::Vector2({4, 5})}), error)) << error;

  EXPECT_TRUE(static_cast<BoxCollider2D*>(box)->isTrigger);
  // Size 4 x 2 at offset 10 spans x 8 to 12 and y -1 to 1; this point is inside only if both
  // fields took effect.
  EXPECT_EQ(Physics2D::OverlapPoint({11.9f, 0.9f}).size(), 1u);
  // The upward line at x = 2 misses the box and meets the edge, which runs level at y = 5 from x =
  // 0 to 4.
  EXPECT_EQ(Physics2D::Linecast({2, 0}, {2, 10}).point.y, 5);

  ASSERT_TRUE(boxType.FindField("enabled")->set(*box, Value::Bool(false), error)) << error;
  EXPECT_TRUE(Physics2D::OverlapPoint({11.9f, 0.9f}).empty());
}

}  // namespace
}  // namespace physics_test
