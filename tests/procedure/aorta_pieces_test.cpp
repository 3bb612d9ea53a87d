/*
 * Tests what happens when a piece is dragged from the tray onto the patient, and when an
 * applicator tip is swept over an area. Pieces builds the tray, marks and toolbar; Retractor and
 * Coating call its SetUp first and add their own objects. The tests then drive the pointer, step
 * frames so that the components can react, and read the result from tags, colliders, sprites and
 * parents.
 */
#include "platform/tween/tween.h"
#include "procedure/framework/apply_applicator.h"
#include "procedure/framework/strecher.h"
#include "procedure_test_support.h"
#include "surgery/drop_target.h"

namespace procedure_test {
namespace {

// A tray at the bottom right with its pieces, a place for them on the patient.
class Pieces : public ProcedureTest {
 protected:
  void SetUp() override {
    // The tray is in: at local height 0 under its anchor at the bottom right.
    tray = Make("BottomTray", {}, Make("TrayAnchor", {4, -3, 0})->transform());
    trayBehaviour = tray->AddComponent<BottomTray>();
    marks = &Marks();
    // The bar starts empty; Coating puts its tool in later.
    tools = &Tools({});
  }
  GameObject* Piece(const std::string& name, Vec3 local) {
    GameObject* p = Part(name, local, {1, 1}, tray->transform());
    // Part leaves its collider off, so a piece that a press should find needs it turned on here.
    p->GetComponent<BoxCollider2D>()->SetEnabled(true);
    p->AddComponent<SpriteRenderer>();
    p->SetTag("MoveTool");
    return p;
  }
  GameObject* Target(const std::string& name, Vec3 at) {
    GameObject* t = Part(name, at);
    t->GetComponent<BoxCollider2D>()->SetEnabled(true);
    t->AddComponent<SpriteRenderer>()->color = Color::clear();
    Make("Hint", {}, t->transform());
    return t;
  }
  static float Alpha(GameObject* o) { return o->GetComponent<SpriteRenderer>()->color.a; }

  GameObject* tray = nullptr;
  BottomTray* trayBehaviour = nullptr;
  CrossAndTick* marks = nullptr;
  ToolsManager* tools = nullptr;
};

class Retractor : public Pieces {
 protected:
  void SetUp() override {
    // The base comes first because Piece hangs its object under the tray made there.
    Pieces::SetUp();
    target = Part("StrecherCollider", {0, 2, 0});
    target->GetComponent<BoxCollider2D>()->SetEnabled(true);
    hint = Make("CloseHint");
    hint->SetActive(false);
    // Local zero under the tray is (4, -3, 0) in the world, the tray anchor's place, which is
    // where the tests press.
    piece = Piece("Retractor", {});
    held = Make("Held", {}, piece->transform());
    held->SetActive(false);
    strecher = piece->AddComponent<Strecher>();
    strecher->carriedLook = held;
    strecher->hint = hint;
    auto* place = target->AddComponent<DropTarget>();
    place->accepts = {piece};
    place->mode = "dock";
    // One frame lets the new components start before a test touches them.
    Frame();
  }
  GameObject *target = nullptr, *hint = nullptr, *piece = nullptr, *held = nullptr;
  Strecher* strecher = nullptr;
};

// The finger goes up at x = 4 and left along y = 5, staying three units above the centre of the
// place at (0, 2). A straight line home from (-2, 5) to (4, -3) crosses x = 0 at about y = 2.33,
// right by that centre, so a piece that could still dock while sliding would be caught here.
TEST_F(Retractor, LetGoShortOfItsPlaceItSlidesBackAndIsNotPlacedOnTheWay) {
  Press({4, -3, 0});
  Frame();
  EXPECT_TRUE(held->activeSelf());
  EXPECT_FALSE(piece->GetComponent<SpriteRenderer>()->enabled());
  for (Vec3 p : {Vec3{4, 1, 0}, Vec3{4, 5, 0}, Vec3{1, 5, 0}, Vec3{-2, 5, 0}}) {
    MoveTo(p);
    Run(0.1f);
  }
  Release();
  Run(0.5f);  // the way home passes over the place
  EXPECT_FALSE(piece->CompareTag("Untagged"));
  EXPECT_TRUE(target->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(held->activeSelf()) << "0.4 s after the release the tray picture is back";
  Run(0.4f);
  EXPECT_LT(Vec3::Distance(piece->transform()->position(), {4, -3, 0}), 1e-3f);
}

TEST_F(Retractor, DroppedOnItsPlaceItStaysThereAndIgnoresLaterTouches) {
  Press({4, -3, 0});
  Frame();
  MoveTo({2, 0, 0});
  Run(0.1f);
  MoveTo({0, 2, 0});
  Run(0.1f);
  // The finger is still down at this point: the piece docks on reaching its place, not on the
  // release.
  EXPECT_TRUE(piece->CompareTag("Untagged"));
  EXPECT_EQ(held->transform()->parent(), target->transform());
  // The two part ways on docking: the carried picture moves under the target, while the piece
  // itself goes back to its spot on the tray.
  EXPECT_EQ(piece->transform()->localPosition(), Vec3{});
  Release();
  Run(0.4f);
  EXPECT_EQ(held->transform()->localPosition(), Vec3{});
  EXPECT_TRUE(held->activeSelf());
  EXPECT_FALSE(piece->GetComponent<SpriteRenderer>()->enabled()) << "the tray picture stays hidden";
  strecher->ShowHint();
  EXPECT_TRUE(hint->activeSelf());

  // The stroke starts exactly where the docked piece now rests, so a piece that still took touches
  // would follow it.
  Stroke({4, -3, 0}, {-3, 0, 0});
  EXPECT_EQ(piece->transform()->localPosition(), Vec3{});
  EXPECT_FALSE(piece->GetComponent<BoxCollider2D>()->enabled());
}

class Coating : public Pieces {
 protected:
  void SetUp() override {
    Pieces::SetUp();
    tool = Tool("Applicator");
    tools->tools = {tool};
    area = Part("applicator", {0, 0, 0}, {6, 3});
    area->GetComponent<BoxCollider2D>()->SetEnabled(true);
    // The area reaches from x = -3 to 3 and y = -1.5 to 1.5, so both check points, at x = -2 and
    // 2, lie well inside it.
    checks = {Part("Check0", {-2, 0, 0}, {0.5f, 0.5f}), Part("Check1", {2, 0, 0}, {0.5f, 0.5f})};
    for (GameObject* c : checks) {
      c->SetTag("ColliderTag");
      c->GetComponent<BoxCollider2D>()->SetEnabled(true);
    }
    dab = Make("Dab");
    dab->AddComponent<SpriteRenderer>();
    dab->SetActive(false);
    hint = Make("CoatHint");
    tip = Part("Tip", {0, 4, 0}, {0.3f, 0.3f});
    tip->GetComponent<BoxCollider2D>()->SetEnabled(true);
    applicator = tip->AddComponent<ApplyApplicator>();
    // Must match the number of check points above, since the step ends when the touched count gets
    // there.
    applicator->total = 2;
    applicator->tool = tool;
    applicator->area = area;
    applicator->Applicator = area;
    applicator->MaskingObj = dab;
    applicator->hint = hint;
    Frame();
    tools->SelectTool(tool);
  }
  // Walks the path with the finger down, ten frames to a leg. A leg of 3 units moves 0.3 a frame,
  // less than the 0.5 width of a check point, so the tip cannot jump over one. The path needs at
  // least one point, and it need not begin on the tip: the tip starts at (0, 4), the first sweep
  // at (-1, 3).
  void Sweep(std::vector<Vec3> path) {
    Press(path.front());
    Frame();
    for (size_t i = 1; i < path.size(); ++i)
      for (int s = 1; s <= 10; ++s) {
        MoveTo(path[i - 1] + (path[i] - path[i - 1]) * (s / 10.0f));
        Frame();
      }
    Release();
    Frame();
  }
  GameObject *tool = nullptr, *area = nullptr, *dab = nullptr, *hint = nullptr, *tip = nullptr;
  std::vector<GameObject*> checks;
  ApplyApplicator* applicator = nullptr;
};

TEST_F(Coating, TheTipLeavesDabsAndCountsEachCheckPointOnce) {
  Sweep({{-1, 3, 0}, {-1, 0, 0}, {-2, 0, 0}, {-1, 0, 0}, {-2, 0, 0}});
  // The path reaches Check0 at the end of its second leg and again at the end of its fourth.
  EXPECT_EQ(applicator->touched, 1) << "the same check point twice counts once";
  EXPECT_FALSE(checks[0]->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_GT(area->transform()->childCount(), 5);
  Transform* first = area->transform()->GetChild(0);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->gameObject()->GetComponent<SpriteRenderer>()->sortingOrder, -98);
  EXPECT_FALSE(hint->activeSelf()) << "hidden while the tip is on the area";

  Sweep({{-2, 0, 0}, {-2, 2.5f, 0}});
  EXPECT_TRUE(hint->activeSelf()) << "shown again when the tip leaves the area";
  EXPECT_FALSE(tip->destroyed());

  // Coming down onto Check1 brings the count to the total of 2, which ends the step: the tip goes,
  // the area stops taking touches and the hint stays hidden.
  Sweep({{2, 2.5f, 0}, {2, 0, 0}});
  EXPECT_EQ(applicator->touched, 2);
  EXPECT_TRUE(tip->destroyed());
  EXPECT_FALSE(area->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_TRUE(applicator->done);
}

TEST_F(Coating, ATipHeldStillPilesNoDabsAndStaysPutWithAnotherTool) {
  Press({-1, 0, 0});
  Run(1);
  // Sixty frames pass without movement, so dabs laid by time instead of by distance would far
  // exceed this bound.
  EXPECT_LE(area->transform()->childCount(), 2);
  Release();
  Frame();
  tools->UnselectTool();
  const Vec3 left = tip->transform()->position();
  // With no tool selected, a stroke right across the area must leave the tip where it was.
  Stroke({1, 1, 0}, {1, -1, 0});
  EXPECT_EQ(tip->transform()->position(), left);
}

}  // namespace
}  // namespace procedure_test
