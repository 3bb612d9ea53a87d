#include "platform/tween/tween.h"
#include "procedure/aorta/aorta_bad_vein.h"
#include "procedure/aorta/aorta_valve_and_pipe.h"
#include "procedure/framework/apply_applicator.h"
#include "procedure/framework/move_tool_amb.h"
#include "procedure/framework/strecher.h"
#include "procedure_test_support.h"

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
    tools = &Tools({});
  }
  GameObject* Piece(const std::string& name, Vec3 local) {
    GameObject* p = Part(name, local, {1, 1}, tray->transform());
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
    Pieces::SetUp();
    target = Part("StrecherCollider", {0, 2, 0});
    target->GetComponent<BoxCollider2D>()->SetEnabled(true);
    hint = Make("CloseHint");
    hint->SetActive(false);
    piece = Piece("Retractor", {});
    held = Make("Held", {}, piece->transform());
    held->SetActive(false);
    strecher = piece->AddComponent<Strecher>();
    strecher->movingTool = held;
    strecher->hint = hint;
    Frame();
  }
  GameObject *target = nullptr, *hint = nullptr, *piece = nullptr, *held = nullptr;
  Strecher* strecher = nullptr;
};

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
  EXPECT_TRUE(piece->CompareTag("Untagged"));
  EXPECT_EQ(held->transform()->parent(), target->transform());
  EXPECT_EQ(piece->transform()->localPosition(), Vec3{});
  Release();
  Run(0.4f);
  EXPECT_EQ(held->transform()->localPosition(), Vec3{});
  EXPECT_TRUE(held->activeSelf());
  EXPECT_FALSE(hint->activeSelf());
  Run(0.2f);
  EXPECT_TRUE(hint->activeSelf());
  Run(0.5f);
  EXPECT_NEAR(tray->transform()->localPosition().y, -3.5f, 1e-3f) << "the tray slides out";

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
    applicator->totalCollisions = 2;
    applicator->Applicator = area;
    applicator->MaskingObj = dab;
    applicator->hint = hint;
    Frame();
    tools->SelectTool(tool);
  }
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
  EXPECT_EQ(applicator->collision_no, 1) << "the same check point twice counts once";
  EXPECT_FALSE(checks[0]->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_GT(area->transform()->childCount(), 5);
  Transform* first = area->transform()->GetChild(0);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->gameObject()->GetComponent<SpriteRenderer>()->sortingOrder, -98);
  EXPECT_FALSE(hint->activeSelf()) << "hidden while the tip is on the area";

  Sweep({{-2, 0, 0}, {-2, 2.5f, 0}});
  EXPECT_TRUE(hint->activeSelf()) << "shown again when the tip leaves the area";
  EXPECT_FALSE(tip->destroyed());

  Sweep({{2, 2.5f, 0}, {2, 0, 0}});
  EXPECT_EQ(applicator->collision_no, 2);
  EXPECT_TRUE(tip->destroyed());
  EXPECT_FALSE(area->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_EQ(tools->currTool, nullptr);
  EXPECT_TRUE(tool->CompareTag("Untagged"));
  EXPECT_EQ(trayBehaviour->item_no, 1) << "the tray comes in";
}

TEST_F(Coating, ATipHeldStillPilesNoDabsAndStaysPutWithAnotherTool) {
  Press({-1, 0, 0});
  Run(1);
  EXPECT_LE(area->transform()->childCount(), 2);
  Release();
  Frame();
  tools->UnselectTool();
  const Vec3 left = tip->transform()->position();
  Stroke({1, 1, 0}, {1, -1, 0});
  EXPECT_EQ(tip->transform()->position(), left);
}

class Repair : public Pieces {
 protected:
  void Place(GameObject* piece, GameObject* target) {
    piece->transform()->SetPosition(target->transform()->position());
    Run(0.05f);
  }
};

TEST_F(Repair, TheValveBringsTheTrayBackTheGraftChangesTheView) {
  GameObject* valve = Piece("valve", {});
  valve->AddComponent<Aorta_ValveandPipe>();
  GameObject* pipe = Piece("pipe", {0, 1, 0});
  pipe->AddComponent<Aorta_ValveandPipe>();
  GameObject* valvePlace = Target("ValveCollider", {-3, 0, 0});
  GameObject* pipePlace = Target("PipeCollider", {-3, 3, 0});
  GameObject* inside = Make("Inside");
  GameObject* closing = Make("Closing");
  closing->SetActive(false);
  tools->scenes = {nullptr, inside, closing};
  Frame();

  Place(pipe, valvePlace);
  EXPECT_FALSE(pipe->CompareTag("Untagged")) << "each piece has its own place";
  pipe->transform()->SetLocalPosition({0, 1, 0});
  Place(valve, valvePlace);
  EXPECT_TRUE(valve->CompareTag("Untagged"));
  EXPECT_FALSE(valve->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(valvePlace->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_EQ(Alpha(valvePlace), 1);
  EXPECT_FALSE(valvePlace->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_TRUE(trayBehaviour->IsInvoking("TrayIn"));
  EXPECT_TRUE(Tween::IsTweening(marks->tick->gameObject()));
  Run(1);
  EXPECT_EQ(trayBehaviour->item_no, 1);

  Place(valve, {valvePlace});
  Place(pipe, pipePlace);
  EXPECT_TRUE(pipe->CompareTag("Untagged"));
  EXPECT_EQ(Alpha(pipePlace), 1);
  EXPECT_FALSE(trayBehaviour->IsInvoking("TrayIn")) << "the graft leaves the tray out";
  Run(1.95f);
  EXPECT_TRUE(inside->activeSelf());
  Run(0.1f);
  EXPECT_FALSE(inside->activeSelf());
  EXPECT_TRUE(closing->activeSelf());
  EXPECT_NEAR(tray->transform()->localPosition().y, -3.5f, 1e-3f);
}

TEST_F(Repair, TheDiseasedPieceStaysInTheDish) {
  GameObject* forcep = Tool("Forcep");
  tools->tools = {forcep};
  GameObject* dish = Piece("tray", {});
  dish->SetTag("Untagged");
  GameObject* removed = Make("Vessel", {}, dish->transform());
  removed->AddComponent<SpriteRenderer>()->color = Color::clear();
  GameObject* vessel = Part("BadVessel", {-3, 0, 0}, {1, 1});
  vessel->GetComponent<BoxCollider2D>()->SetEnabled(true);
  vessel->AddComponent<SpriteRenderer>();
  vessel->SetTag("MoveTool");
  GameObject* endTop = Make("EndTop", {}, vessel->transform());
  GameObject* endBottom = Make("EndBottom", {}, vessel->transform());
  vessel->AddComponent<MoveTool_Amb>()->returnPos = {-3, 0, 0};
  vessel->AddComponent<Aorta_BadVein>();
  Frame();
  tools->SelectTool(forcep);
  Frame();

  Press({-3, 0, 0});
  Frame();
  EXPECT_FALSE(endTop->activeSelf());
  EXPECT_FALSE(endBottom->activeSelf());
  for (float x = -2; x <= 4; x += 1) {
    MoveTo({x, -3 * (x + 3) / 7, 0});
    Run(0.05f);
  }
  EXPECT_TRUE(vessel->CompareTag("Untagged"));
  Release();
  Run(0.1f);
  EXPECT_FALSE(Tween::IsTweening(vessel)) << "a retired piece does not fly home";
  EXPECT_FALSE(vessel->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(dish->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_EQ(Alpha(removed), 1);
  EXPECT_EQ(tools->currTool, forcep);
  Run(1);
  EXPECT_EQ(tools->currTool, nullptr) << "the forceps are put down after a second";
  EXPECT_TRUE(trayBehaviour->IsInvoking("TrayIn"));
  Run(1);
  EXPECT_EQ(trayBehaviour->item_no, 2) << "the forceps brought the dish, now the next piece comes";
  EXPECT_FALSE(dish->activeSelf());
}

}  // namespace
}  // namespace procedure_test
