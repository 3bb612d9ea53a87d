/*
 * Plays the transplant with a simulated finger: tubes come up one at a time and are carried to
 * their places, the donor heart is set, and the tubes are tapped out again. The fixture wires the
 * steps together with event bindings, so setting the heart starts the removal of the tubes after a
 * delay. Parenting shows where a piece belongs at the moment, and the tag shows whether it can
 * still be moved. BringPipe has to be called to start the tubes coming.
 */
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"
#include "procedure/framework/move_tool_amb.h"
#include "procedure/transplant/heart_pipes.h"
#include "procedure/transplant/pipes_parent.h"
#include "procedure/transplant/transplant_good_heart.h"
#include "procedure_test_support.h"

namespace procedure_test {
namespace {

// Two tubes waiting below the screen, their two places on the left, the
// donor heart in a tray at the bottom right and its place in the middle.
class Transplant : public ProcedureTest {
 protected:
  void SetUp() override {
    marks = &Marks();
    Tools({});
    tray = Make("BottomTray", {4, -3, 0});
    tray->AddComponent<BottomTray>();
    places = Make("PipePlaces");
    pipes = Make("Pipes", {3, 0, 0});
    parent = pipes->AddComponent<PipesParent>();
    parent->pipeColliders = places;
    // A tube and its place share a name, and that name is what pairs them. Both tubes wait at y =
    // -8, below the lower edge of the screen at -5.4, and the places stay inactive until their
    // tube's turn.
    for (const char* name : {"a", "b"}) {
      GameObject* place = Part(name, {-3, std::string(name) == "a" ? 2.0f : -2.0f, 0}, {1, 1}, places->transform());
      // Part makes its box switched off; here the box has to be on from the start, because no tool
      // selection will enable it.
      place->GetComponent<BoxCollider2D>()->SetEnabled(true);
      Make("Hint", {}, place->transform());
      place->SetActive(false);
      GameObject* pipe = Part(name, {0, -8, 0}, {1, 1}, pipes->transform());
      pipe->GetComponent<BoxCollider2D>()->SetEnabled(true);
      pipe->SetTag("MoveTool");
      pipe->AddComponent<SpriteRenderer>();
      pipe->AddComponent<MoveTool_Amb>();
      pipe->AddComponent<HeartPipes>();
      auto* pulse = pipe->AddComponent<TweenScale>();
      pulse->style = TweenStyle::PingPong;
      pulse->duration = 0.3f;
      tubes.push_back(pipe);
    }
    place = Part("GoodHeartCollider", {0, 0, 0}, {1, 1});
    place->GetComponent<BoxCollider2D>()->SetEnabled(true);
    heart = Part("DonorHeart", {0, 1, 0}, {1, 1}, tray->transform());
    heart->GetComponent<BoxCollider2D>()->SetEnabled(true);
    heart->SetTag("MoveTool");
    heart->AddComponent<SpriteRenderer>();
    // Half size is the look in the tray. The heart grows to full size in the hand, and that growth
    // decides whether a contact counts.
    heart->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    // The scene's ends of the steps: ticks, the tray, the tubes coming out.
    auto* donor = heart->AddComponent<Transplant_GoodHeart>();
    // The tick is asked for at once and the removal of the tubes half a second later, so a test
    // must wait longer than that before it looks for the first tube's turn.
    donor->onPlaced.bindings = {{marks->gameObject(), "CrossAndTick", "EnableTick", {}},
                                {pipes, "PipesParent", "RemovePipe", {}, 0.5f}};
    parent->onAllIn.bindings = {{marks->gameObject(), "CrossAndTick", "EnableTick", {}},
                                {tray, "BottomTray", "TrayIn", {}, 1}};
    parent->onAllOut.bindings = {{marks->gameObject(), "CrossAndTick", "EnableTick", {}}};
    Frame();
    // Starts with an invisible tick, so that the first call of Ticked reports just what the test
    // itself caused.
    marks->tick->color.a = 0;
  }
  GameObject* Place(int i) { return places->transform()->GetChild(i)->gameObject(); }
  // Looks at whether the tween component is enabled, not at the scale, which may pass through its
  // resting size during a pulse.
  bool Pulsing(GameObject* tube) { return tube->GetComponent<TweenScale>()->enabled(); }
  // The tick was asked for since the last look.
  bool Ticked() {
    const bool shown = marks->tick->color.a > 0.5f;
    // Reading the answer also resets it: the mark's coroutines are stopped and its alpha cleared,
    // so a second call straight away returns false.
    marks->StopAllCoroutines();
    marks->tick->color.a = 0;
    return shown;
  }
  // Twenty steps of a frame take about a third of a second, so the piece passes through the points
  // in between instead of jumping.
  void Carry(GameObject* piece, Vec3 to) { Stroke(piece->transform()->position(), to, 20); }

  CrossAndTick* marks = nullptr;
  GameObject *tray = nullptr, *places = nullptr, *pipes = nullptr, *place = nullptr, *heart = nullptr;
  PipesParent* parent = nullptr;
  std::vector<GameObject*> tubes;
};

TEST_F(Transplant, ATubeConnectsOnlyToThePlaceOfItsOwnNameAndTheNextOneThenComes) {
  parent->BringPipe();
  Run(0.5f);
  EXPECT_TRUE(Place(0)->activeSelf());
  EXPECT_FALSE(Place(1)->activeSelf());
  EXPECT_LT(Vec3::Distance(tubes[0]->transform()->position(), {3, 0, 0}), 1e-3f) << "the first tube came up";

  Place(1)->SetActive(true);  // a place of another name under the finger
  Carry(tubes[0], Place(1)->transform()->position());
  Run(1);
  EXPECT_TRUE(tubes[0]->CompareTag("MoveTool"));
  EXPECT_EQ(tubes[0]->transform()->parent(), pipes->transform()) << "back where it came up";
  // Switched off again so that finding it active further down proves that the first tube's
  // connection opened it.
  Place(1)->SetActive(false);

  Carry(tubes[0], Place(0)->transform()->position());
  Run(0.5f);
  EXPECT_EQ(tubes[0]->transform()->parent(), Place(0)->transform());
  EXPECT_TRUE(tubes[0]->CompareTag("Untagged"));
  // The tube is now a child of its place, so a local position of zero means it sits exactly on it.
  EXPECT_LT(Vec3::Distance(tubes[0]->transform()->localPosition(), {}), 1e-3f);
  EXPECT_FALSE(Place(0)->transform()->GetChild(0)->gameObject()->activeSelf()) << "its hint";
  EXPECT_TRUE(Place(1)->activeSelf());
  EXPECT_LT(Vec3::Distance(tubes[1]->transform()->position(), {3, 0, 0}), 1e-3f);
}

TEST_F(Transplant, ACarriedTubeStopsPulsingAndBeatsAgainWhenLetGo) {
  parent->BringPipe();
  Run(0.5f);
  EXPECT_TRUE(Pulsing(tubes[0]));
  // The pulse may be at any scale when the finger comes down, hence the check that the size
  // returns to 1 and is not frozen midway.
  Press({3, 0, 0});
  Frame();
  EXPECT_FALSE(Pulsing(tubes[0]));
  EXPECT_FLOAT_EQ(tubes[0]->transform()->localScale().x, 1) << "back to its own size";
  MoveTo({3, 3, 0});
  Run(0.2f);
  Release();
  Frame();
  EXPECT_TRUE(Pulsing(tubes[0]));
}

TEST_F(Transplant, TheDonorHeartLandsNeitherWhileItGrowsInTheHandNorWhileItSlidesBack) {
  // Straight onto the place within the 0.2 s of growing: the contact is lost.
  Press(heart->transform()->position());
  Frame();
  MoveTo({0, 0, 0});
  // Half a second is longer than the growth, so the heart ends up at full size right on its place.
  // It still does not land, as the contact began too early.
  Run(0.5f);
  EXPECT_TRUE(heart->CompareTag("MoveTool"));
  EXPECT_FLOAT_EQ(heart->transform()->localScale().x, 1) << "full size in the hand";
  // Let go: on its way home it crosses the place and still does not land.
  MoveTo({-2, 2, 0});
  Run(0.2f);
  Release();
  Run(1);
  EXPECT_TRUE(heart->CompareTag("MoveTool"));
  EXPECT_LT(Vec3::Distance(heart->transform()->localPosition(), {0, 1, 0}), 1e-3f);
  EXPECT_FLOAT_EQ(heart->transform()->localScale().x, 0.5f);
  // Grown first, then carried on: it lands.
  Press(heart->transform()->position());
  // Waits past the 0.2 s of growing before the heart is moved, which makes the contact on arrival
  // count.
  Run(0.3f);
  Carry(heart, {0, 0, 0});
  EXPECT_TRUE(heart->CompareTag("Untagged"));
  EXPECT_EQ(heart->transform()->parent(), place->transform());
}

TEST_F(Transplant, TheTickMarksTheLastTubeInTheHeartSetAndTheLastTubeOut) {
  parent->BringPipe();
  Run(0.5f);
  Carry(tubes[0], Place(0)->transform()->position());
  Run(0.5f);
  EXPECT_FALSE(Ticked());
  Carry(tubes[1], Place(1)->transform()->position());
  Run(0.1f);
  EXPECT_TRUE(Ticked()) << "all tubes in";
  // The index is back at the first tube, because the tubes come out in the same order as they went
  // in.
  EXPECT_EQ(parent->currentPipe, 0);

  Press(heart->transform()->position());
  Run(0.3f);
  Carry(heart, {0, 0, 0});
  EXPECT_TRUE(Ticked()) << "the heart is set";
  // Just over the 0.5 s delay of the RemovePipe binding.
  Run(0.6f);
  EXPECT_TRUE(Pulsing(tubes[0])) << "the first tube's turn to come out";
  EXPECT_FALSE(tubes[1]->GetComponent<BoxCollider2D>()->enabled());

  Press(tubes[1]->transform()->position());  // not its turn: its box is off
  Frame();
  Release();
  Run(0.5f);
  EXPECT_EQ(tubes[1]->transform()->parent(), Place(1)->transform());
  // A tube comes out by a tap, with no carrying; it then belongs to the group of tubes again.
  Press(tubes[0]->transform()->position());
  Frame();
  Release();
  Run(0.5f);
  EXPECT_EQ(tubes[0]->transform()->parent(), pipes->transform());
  // One tube is still in, so the first one out must not show the tick.
  EXPECT_FALSE(Ticked());
  Press(tubes[1]->transform()->position());
  Frame();
  Release();
  Run(0.1f);
  EXPECT_TRUE(Ticked()) << "the last tube is out";
}

}  // namespace
}  // namespace procedure_test
