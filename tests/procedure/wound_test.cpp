/*
 * Drives the wound code from its arithmetic up to whole gestures. The first two tests call the
 * split and frame calculations directly with tables of numbers. The other tests build small scenes
 * in a fixture, send strokes through them and read the result back from transforms, colliders and
 * the objects bound to `onDone`. In the cutting scene the mask's height is the progress, and in
 * the stitching scene the stitcher's `wound` moves on to whatever part is still open. Each fixture
 * runs one frame after its fields are set, before the first stroke.
 */
#include "platform/physics/edge_collider2d.h"
#include "platform/tween/tween.h"
#include "platform/render/line_renderer.h"
#include "procedure/wound/cut_progress.h"
#include "procedure/wound/my_draw_stitch.h"
#include "procedure/wound/my_stitch_collider.h"
#include "procedure/wound/my_wound_cut.h"
#include "procedure/wound/stitch_split.h"
#include "procedure_test_support.h"
#include "shell/get_local_point.h"

namespace procedure_test {
namespace {

// A crossing at m cuts the wound from -2.6 to 2.6 in two, and each part is scaled by its share of
// the 5.2 length and centred on its own span. For m = 1.3 the left part is 3.9 long, so its scale
// is 0.75 and its centre -0.65; the right part is 1.3 long, giving 0.25 and 1.95.
TEST(StitchSplit, TheSideFromTheCrossingToItsNearerEndCloses) {
  const Vec3 start{-2.6f, 0}, end{2.6f, 0};
  const struct {
    float m;
    bool rightStitched;
    float leftScale, rightScale, leftX, rightX;
  } cases[] = {
      {0, true, 0.5f, 0.5f, -1.3f, 1.3f},           // exactly in the middle: the right side
      {1.3f, true, 0.75f, 0.25f, -0.65f, 1.95f},
      {-1.8f, false, 0.8f / 5.2f, 4.4f / 5.2f, -2.2f, 0.4f},
      {-0.01f, false, 2.59f / 5.2f, 2.61f / 5.2f, -1.305f, 1.295f},
  };
  for (const auto& c : cases) {
    const StitchSplit s = SplitWound({c.m, 0}, start, end, 5.2f, 2.6f);
    EXPECT_EQ(s.rightStitched, c.rightStitched) << c.m;
    EXPECT_NEAR(s.leftScale.x, c.leftScale, 1e-5f) << c.m;
    EXPECT_NEAR(s.rightScale.x, c.rightScale, 1e-5f) << c.m;
    // The closing side is flattened to a height of 0.2 and the open side keeps its full height, so
    // exactly one of the two is 0.2.
    EXPECT_EQ(s.leftScale.y, c.rightStitched ? 1.0f : 0.2f) << c.m;
    EXPECT_EQ(s.rightScale.y, c.rightStitched ? 0.2f : 1.0f) << c.m;
    EXPECT_NEAR(s.leftPosition.x, c.leftX, 1e-5f) << c.m;
    EXPECT_NEAR(s.rightPosition.x, c.rightX, 1e-5f) << c.m;
  }
}

TEST(CutProgress, TheFrameFollowsHowFarTheMaskHasComeDown) {
  const struct {
    float height;
    int frame;
  } cases[] = {{2.8f, -1}, {3.0f, -1}, {2.7f, 0}, {2.24f, 0}, {2.2f, 1}, {1.4f, 2}, {0.01f, 4}, {-0.5f, 4}};
  // With a start height of 2.8 and 5 frames, each frame covers 0.56. A height of 2.24 has come
  // down exactly one step and still gives frame 0, while 2.2 gives frame 1. At or above the start
  // there is no frame (-1), and below zero the last frame, 4, is kept.
  for (const auto& c : cases) EXPECT_EQ(CutProgress::FrameFor(c.height, 2.8f, 5), c.frame) << c.height;
}

class Cutting : public ProcedureTest {
 protected:
  void SetUp() override {
    cutObject = Part("Cut", {0, -1, 0}, {1, 3});
    // The offset of 1 cancels the object's y of -1, which centres the box on world y 0, where the
    // strokes run.
    cutObject->GetComponent<BoxCollider2D>()->offset = {0, 1};
    mask = Make("Mask", {0, 2, 0}, cutObject->transform());
    hint = Make("Hint", {}, cutObject->transform());
    cut = cutObject->AddComponent<MyWoundCut>();
    cut->mask = mask;
    cut->currentBeginPoint = 1.9f;
    cut->maskX = 2;
    cut->hint = hint;
    tools = &Tools({});
    tray = Make("Tray")->AddComponent<BottomTray>();
    Marks();
    // How a level ends the cut: the knife down, the tray in a second later.
    cut->onDone.bindings = {Binding(tools->gameObject(), "ToolsManager", "UnselectTool"),
                            Binding(tray->gameObject(), "BottomTray", "TrayIn", {}, 1)};
    Frame();
  }
  // The mask is a child of the cut object, so its height is read in the cut's local space, like
  // `currentBeginPoint`.
  float MaskHeight() const { return mask->transform()->localPosition().y; }
  // An enabled box collider is what the cut takes as the knife being in hand.
  void InHand(bool on) { cutObject->GetComponent<BoxCollider2D>()->SetEnabled(on); }

  GameObject *cutObject = nullptr, *mask = nullptr, *hint = nullptr;
  MyWoundCut* cut = nullptr;
  ToolsManager* tools = nullptr;
  BottomTray* tray = nullptr;
};

TEST_F(Cutting, OnlyDownwardStrokesFromAboveTheCutMadeSoFarAdvanceIt) {
  // Cut local heights: the object sits at world y -1, so local y = world y + 1.
  Stroke({0, 1.3f, 0}, {0, -1.5f, 0});
  EXPECT_EQ(MaskHeight(), 2) << "without the knife in hand a stroke cuts nothing";

  InHand(true);
  // World y 0.5 is local 1.5, below the begin point of 1.9, so the stroke is refused although it
  // runs downward.
  Stroke({0, 0.5f, 0}, {0, -1.5f, 0});
  EXPECT_EQ(MaskHeight(), 2) << "a stroke that starts below the cut so far does nothing";

  // This one starts at local 2.3, above 1.9, and ends at local 1.2, which is where the mask must
  // stop.
  Stroke({0, 1.3f, 0}, {0, 0.2f, 0});
  EXPECT_NEAR(MaskHeight(), 1.2f, 0.01f);
  EXPECT_TRUE(hint->activeSelf()) << "the hint comes back while the cut is unfinished";

  // The start, local 1.5, lies above the cut's present 1.2, so it is the upward direction that has
  // to be ignored here.
  Stroke({0, 0.5f, 0}, {0, 1.2f, 0});
  EXPECT_NEAR(MaskHeight(), 1.2f, 0.01f) << "dragging upward never undoes the cut";
  EXPECT_TRUE(cut->canIntract);
}

TEST_F(Cutting, ReachingTheBottomFinishesTheCut) {
  InHand(true);
  // The stroke ends at local -0.5, but a finished cut leaves the mask at exactly 0.
  Stroke({0, 1.3f, 0}, {0, -1.5f, 0});
  EXPECT_EQ(MaskHeight(), 0);
  EXPECT_FALSE(cut->canIntract);
  EXPECT_FALSE(cutObject->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_FALSE(tools->canSelect) << "the knife is put down";
  EXPECT_EQ(tray->item_no, 0);
  // Checks at 0.9 s and 1.1 s bracket the one-second delay of the tray's binding.
  Run(0.9f);
  EXPECT_EQ(tray->item_no, 0);
  Run(0.2f);
  EXPECT_EQ(tray->item_no, 1) << "the tray comes in a second after";
}

class Stitching : public ProcedureTest {
 protected:
  void SetUp() override {
    wound = Make("Wound");
    wound->AddComponent<SpriteRenderer>();
    wound->AddComponent<EdgeCollider2D>()->points = {{-2.6f, 0}, {2.6f, 0}};
    wound->AddComponent<GetLocalPoint>();
    stitcher = Make("Stitching")->AddComponent<MyDrawStitch>();
    stitcher->wound = wound;
    marks = &Marks();
    end = &End();
    stitcher->onDone.bindings = {Binding(end->gameObject(), "SurgeryEnd", "GameplayEnd", Value::String("s"))};
    Frame();
  }
  GameObject* Point(const std::string& name, Vec3 at) {
    GameObject* p = Part(name, at, {0.6f, 0.6f});
    // The point's collider is switched on here so that a stroke can begin or end on it.
    p->GetComponent<BoxCollider2D>()->SetEnabled(true);
    p->AddComponent<MyStitchCollider>()->stitchesManager = stitcher;
    return p;
  }
  void Stitch(GameObject* from, GameObject* to) {
    Stroke(from->transform()->position(), to->transform()->position(), 8);
    Frame();
  }
  // Counts the drawn stitches: the direct children of the stitcher that carry a line renderer.
  int Lines() const {
    int n = 0;
    for (Transform* t : stitcher->transform()->children()) n += t->gameObject()->GetComponent<LineRenderer>() != nullptr;
    return n;
  }
  GameObject* Child(GameObject* o, const char* name) {
    Transform* t = o->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
  }

  GameObject* wound = nullptr;
  MyDrawStitch* stitcher = nullptr;
  CrossAndTick* marks = nullptr;
  SurgeryEnd* end = nullptr;
};

TEST_F(Stitching, AStitchEndingWhereItBeganOrNowhereIsRemovedWithTheCross) {
  GameObject* a = Point("A", {0, 0.7f, 0});
  Point("B", {0, -0.7f, 0});
  Stitch(a, a);
  EXPECT_EQ(Lines(), 0);
  EXPECT_TRUE(Tween::IsTweening(marks->cross->gameObject()));
  // Lets the first cross animation run out, so the later check can be met only by a new one.
  Run(3);
  Stroke(a->transform()->position(), {3, -3, 0});
  Frame();
  EXPECT_EQ(Lines(), 0);
  EXPECT_TRUE(Tween::IsTweening(marks->cross->gameObject()));
  EXPECT_EQ(wound->transform()->childCount(), 0);
}

TEST_F(Stitching, AStitchThatMissesTheWoundStaysDrawnAndChangesNothing) {
  GameObject* a = Point("A", {-1, 0.7f, 0});
  GameObject* b = Point("B", {1, 0.7f, 0});
  Stitch(a, b);
  EXPECT_EQ(Lines(), 1);
  EXPECT_EQ(wound->transform()->childCount(), 0);
  EXPECT_TRUE(wound->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(Tween::IsTweening(marks->cross->gameObject())) << "not a wrong stitch";
}

TEST_F(Stitching, AStitchAcrossTheMiddleClosesTheRightSide) {
  GameObject* a = Point("A", {0, 0.7f, 0});
  GameObject* b = Point("B", {0, -0.7f, 0});
  Stitch(a, b);
  GameObject* left = Child(wound, "left");
  GameObject* right = Child(wound, "right");
  ASSERT_TRUE(left && right);
  // The crossing at 0 counts as the right side's, so the right half is flattened and the left half
  // stays open.
  EXPECT_EQ(Lines(), 1);
  EXPECT_EQ(right->transform()->localScale(), Vec3(0.5f, 0.2f, 0));
  EXPECT_EQ(left->transform()->localScale(), Vec3(0.5f, 1, 0));
  EXPECT_EQ(stitcher->wound, left) << "the open rest is the wound of the next stitch";
  EXPECT_FALSE(wound->GetComponent<SpriteRenderer>()->enabled());
  // Only the open part keeps an edge collider; the closed part and the original wound must not be
  // crossed again.
  EXPECT_EQ(right->GetComponent<EdgeCollider2D>(), nullptr);
  EXPECT_EQ(wound->GetComponent<EdgeCollider2D>(), nullptr);
  EXPECT_NE(left->GetComponent<EdgeCollider2D>(), nullptr);
  EXPECT_FALSE(Tween::IsTweening(marks->cross->gameObject()));
  EXPECT_FALSE(end->gameEnd);
}

// Scaled by 0.4 the wound is 2.08 wide, from -1.04 to 1.04, so the crossing at 0.3 still hits it.
// A part this small is not split: the wound itself is flattened, its width stays, and `onDone`
// ends the surgery.
TEST_F(Stitching, TheStitchAcrossASmallOpenPartEndsTheSurgery) {
  wound->transform()->SetLocalScale({0.4f, 1, 1});
  GameObject* a = Point("A", {0.3f, 0.7f, 0});
  GameObject* b = Point("B", {0.3f, -0.7f, 0});
  Stitch(a, b);
  EXPECT_EQ(wound->transform()->localScale(), Vec3(0.4f, 0.2f, 0));
  EXPECT_TRUE(end->gameEnd);
  EXPECT_EQ(end->greetingText->text, "Good Job, surgeon!");
  EXPECT_FALSE(stitcher->enabled());
  EXPECT_TRUE(a->destroyed() && b->destroyed());
}

}  // namespace
}  // namespace procedure_test
