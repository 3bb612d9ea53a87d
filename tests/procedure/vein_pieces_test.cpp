/*
 * Exercises the touchable pieces of the vein procedures: a balloon, blood pools, a blocked vein, a
 * tube carried by the finger, and plaque and stains that fade under it. The base fixture gives
 * them a common end, since a finished step is bound to make the second tool due and the tests read
 * that from its tag. Pieces that belong together report to a shared count, which fires its own
 * event when the total is reached. Objects made by a test need a frame to start before they are
 * touched.
 */
#include "platform/tween/tween.h"
#include "procedure/arm_vein_blockage/blockage_plaque.h"
#include "procedure/arm_vein_blockage/blockage_tube.h"
#include "procedure/arm_vein_blockage/moving_tube.h"
#include "procedure/heart_vein_blockage/tap_pieces.h"
#include "procedure/heart_vein_blockage/clean_blood.h"
#include "procedure/heart_vein_blockage/heart_vein_plaque.h"
#include "procedure/shared/piece_count.h"
#include "procedure_test_support.h"
#include "shell/my_constants.h"
#include "surgery/drop_target.h"

namespace procedure_test {
namespace {

// A step's end in these tests: the next tool becomes due.
class VeinPieces : public ProcedureTest {
 protected:
  // No frame is run here, so a derived fixture or a test can add and wire its pieces first and
  // then start everything together.
  void SetUp() override {
    first = Tool("First");
    next = Tool("Next");
    tools = &Tools({first, next});
  }
  MethodBinding NextTool() { return {tools->gameObject(), "ToolsManager", "EnableTool", {}}; }
  // The first tool is due from the start; one EnableTool call moves the tag on to the second, so
  // the tag is enough to show that the step's event fired.
  bool StepEnded() const { return next->CompareTag("MoveTool"); }
  GameObject* Touchable(const std::string& name, Vec3 at, Transform* parent = nullptr) {
    GameObject* o = Part(name, at, {1, 1}, parent);
    // Part leaves the box off until a tool is selected. No tool is taken up in these tests, so the
    // box is enabled directly.
    o->GetComponent<BoxCollider2D>()->SetEnabled(true);
    o->AddComponent<SpriteRenderer>();
    return o;
  }
  // A frame follows both the press and the release, so the two are handled separately and the next
  // tap starts from a lifted finger.
  void Tap(GameObject* o) {
    Press(o->transform()->position());
    Frame();
    Release();
    Frame();
  }
  // A finished piece is recognised by its disabled box, which no longer catches the finger.
  static bool Inert(GameObject* o) { return !o->GetComponent<BoxCollider2D>()->enabled(); }

  GameObject *first = nullptr, *next = nullptr;
  ToolsManager* tools = nullptr;
};

TEST_F(VeinPieces, TheBalloonPressesThePlaqueApartForThreeTapsAndTheFourthEndsTheStep) {
  GameObject* tube = Make("Catheter", {-4, 0, 0});
  // The position is relative to the tube: 4 to the right of -4 puts the balloon at the origin,
  // between the two halves of the plaque.
  GameObject* balloon = Touchable("Balloon", {4, 0, 0}, tube->transform());
  GameObject* upper = Make("PlaqueTop", {0, 1.45f, 0});
  GameObject* lower = Make("PlaqueBottom", {0, -1.45f, 0});
  auto* plaque = balloon->AddComponent<Blockage_Plaque>();
  plaque->plaque_1 = upper;
  plaque->plaque_2 = lower;
  plaque->onDone.bindings.push_back(NextTool());
  Frame();
  for (int n = 1; n <= 3; ++n) {
    Tap(balloon);
    Run(0.2f);
    // The values add up over the taps. After the second one the balloon's height is 1.4, the upper
    // half is at 1.45 + 0.8 = 2.25 and the lower at -1.45 - 0.7 = -2.15.
    EXPECT_NEAR(balloon->transform()->localScale().y, 1 + 0.2f * n, 1e-3f) << "tap " << n;
    EXPECT_NEAR(upper->transform()->localPosition().y, 1.45f + 0.4f * n, 1e-3f);
    EXPECT_NEAR(lower->transform()->localPosition().y, -1.45f - 0.35f * n, 1e-3f);
    EXPECT_FALSE(Inert(balloon));
    EXPECT_FALSE(StepEnded());
  }
  // The fourth tap still inflates, to 1.8, but it also switches the box off and fires the event at
  // once, without waiting for the balloon to empty.
  Tap(balloon);
  EXPECT_TRUE(Inert(balloon)) << "no fifth tap";
  EXPECT_TRUE(StepEnded());
  Run(0.5f);
  EXPECT_NEAR(balloon->transform()->localScale().y, 1.8f, 1e-3f) << "it empties only after a second";
  Run(2.2f);
  EXPECT_NEAR(balloon->transform()->localScale().y, 0.5f, 1e-3f);
  EXPECT_LT(Vec3::Distance(tube->transform()->position(), {-18, -9.61f, 0}), 1e-3f) << "the tube has slid away";
}

TEST_F(VeinPieces, PoolsShrinkAwayOneTapEachAndTheLastOneEndsTheStep) {
  auto* pools = Make("Pools")->AddComponent<PieceCount>();
  // Must match the number of pools made below, because the count fires its event on reaching this
  // total.
  pools->totalCollisions = 2;
  pools->onAllDone.bindings.push_back(NextTool());
  std::vector<GameObject*> pool;
  for (int i = 0; i < 2; ++i) {
    GameObject* p = Touchable("Pool" + std::to_string(i), {-2.0f + 4 * i, 0, 0}, pools->transform());
    Make("Hint", {}, p->transform());
    // The pool passes itself along, so the count knows which piece has reported.
    p->AddComponent<HeartVein_Suction>()->onDone.bindings.push_back({pools->gameObject(), "PieceCount", "Count", Value::Object(p)});
    pool.push_back(p);
  }
  Frame();
  Tap(pool[0]);
  EXPECT_TRUE(Inert(pool[0]));
  EXPECT_FALSE(pool[0]->transform()->GetChild(0)->gameObject()->activeSelf());
  Run(0.6f);
  EXPECT_NEAR(pool[0]->transform()->localScale().x, 0, 1e-3f);
  Tap(pool[0]);  // nothing there to tap any more
  // The second tap hits a disabled box, so the pool is not counted again and the step stays open.
  EXPECT_EQ(pools->collision_no, 1);
  EXPECT_FALSE(StepEnded());
  Tap(pool[1]);
  EXPECT_TRUE(StepEnded());
}

TEST_F(VeinPieces, TheBlockedVeinAnswersOneTapAndNothingWhileTheGameIsStopped) {
  GameObject* vein = Touchable("BlockedVein", {});
  GameObject* hint = Make("TapHint", {}, vein->transform());
  vein->AddComponent<BlockedHeartVein>()->onDone.bindings.push_back(NextTool());
  Frame();
  // A tap while the game is stopped must not use the vein up: the same vein has to answer the next
  // tap once the flag is true again.
  MyConstants::IS_GAME_RUNNING = false;
  Tap(vein);
  EXPECT_FALSE(Inert(vein));
  EXPECT_FALSE(StepEnded());
  MyConstants::IS_GAME_RUNNING = true;
  Tap(vein);
  EXPECT_TRUE(Inert(vein));
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_TRUE(StepEnded());
}

// The tube from the tray, its place at the vein and the dish.
class Tube : public VeinPieces {
 protected:
  void SetUp() override {
    // The base fixture comes first because the tests bind events to its tools manager.
    VeinPieces::SetUp();
    place = Touchable("TubeCollider", {-4, 2, 0});
    tubeInTray = Touchable("Tube", {4, -3, 0});
    tubeInTray->SetTag("MoveTool");
    held = Make("Held", {}, tubeInTray->transform());
    held->SetTag("MoveTool");
    held->AddComponent<SpriteRenderer>();
    held->AddComponent<BoxCollider2D>()->size = {1, 1};
    held->GetComponent<BoxCollider2D>()->isTrigger = true;
    // The carried look starts inactive and with its box off, so it cannot be picked up before the
    // tube from the tray has been inserted.
    held->GetComponent<BoxCollider2D>()->SetEnabled(false);
    held->AddComponent<MovingTube>();
    held->SetActive(false);
    tubeInTray->AddComponent<Blockage_Tube>()->carriedLook = held;
    auto* dock = place->AddComponent<DropTarget>();
    // The place takes the tube from the tray and nothing else; its carried look gets a target of
    // its own later, the dish.
    dock->accepts = {tubeInTray};
    dock->mode = "dock";
    Frame();
  }
  // The finger jumps from point to point and rests 0.1 s on each, so the list of points decides
  // what the piece touches on its way.
  void Carry(GameObject* piece, std::vector<Vec3> way) {
    Press(piece->transform()->position());
    Frame();
    for (Vec3 p : way) {
      MoveTo(p);
      Run(0.1f);
    }
    Release();
    Frame();
  }
  GameObject *place = nullptr, *tubeInTray = nullptr, *held = nullptr;
};

TEST_F(Tube, ATubeSlidingBackToTheTrayIsNotInsertedOnTheWay) {
  // Let go beyond the place: the way home passes over it.
  Carry(tubeInTray, {{0, 4, 0}, {-7, 4, 0}});
  // The straight line from (-7, 4) home to (4, -3) is at about y = 2.1 where x = -4, right over
  // the place at (-4, 2). Touching it while sliding must not count as an insertion.
  Run(0.8f);
  EXPECT_FALSE(tubeInTray->CompareTag("Untagged"));
  EXPECT_FALSE(held->activeSelf());
  EXPECT_LT(Vec3::Distance(tubeInTray->transform()->position(), {4, -3, 0}), 1e-3f);
}

TEST_F(Tube, TheInsertedTubeSnapsBackIntoTheVeinUnlessItIsDroppedIntoTheDish) {
  Carry(tubeInTray, {{0, 0, 0}, {-4, 2, 0}});
  Run(0.4f);
  // Everything after this depends on the insertion, so the test stops here if the look was not
  // handed over to the place.
  ASSERT_EQ(held->parent(), place);
  EXPECT_LT(Vec3::Distance(held->transform()->position(), {-4, 2, 0}), 1e-3f);
  held->GetComponent<BoxCollider2D>()->SetEnabled(true);  // the scene does this at the insertion
  // Let go at (-2, 0), away from any target, the tube has to return to the vein and not to the
  // tray it came from.
  Carry(held, {{-4, 0, 0}, {-2, 0, 0}});
  Run(0.35f);
  EXPECT_LT(Vec3::Distance(held->transform()->position(), {-4, 2, 0}), 1e-3f) << "back in the vein in 0.3 s";

  GameObject* dish = Touchable("tray", {4, -3, 0});
  GameObject* inDish = Make("TubeInDish", {}, dish->transform());
  // Starts fully transparent; the alpha of 1 at the end shows that the drop made it visible.
  inDish->AddComponent<SpriteRenderer>()->color = Color::clear();
  auto* target = dish->AddComponent<DropTarget>();
  target->accepts = {held};
  target->placedLook = inDish;
  target->onPlaced.bindings.push_back(NextTool());
  Frame();
  Carry(held, {{0, 0, 0}, {4, -3, 0}});
  EXPECT_TRUE(StepEnded());
  EXPECT_FALSE(held->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_FLOAT_EQ(inDish->GetComponent<SpriteRenderer>()->color.a, 1);
}

// Three plaque pieces in a row reporting to one count, whose end makes the
// next tool due.
class Plaque : public VeinPieces {
 protected:
  void SetUp() override {
    // The tools have to exist before the count's event is bound to them.
    VeinPieces::SetUp();
    count = Make("Plaque")->AddComponent<PieceCount>();
    count->totalCollisions = 3;
    count->onAllDone.bindings.push_back(NextTool());
    // The centres are 3 apart and the boxes 1.5 wide, so the finger never rests on two of these
    // pieces at once.
    for (int i = 0; i < 3; ++i) pieces.push_back(Piece<HeartVein_Plaque>("Piece" + std::to_string(i), {-3.0f + 3 * i, 0, 0}));
    Frame();
  }
  template <class T>
  T* Piece(const std::string& name, Vec3 at) {
    GameObject* p = Part(name, at, {1.5f, 1.5f}, count->transform());
    p->GetComponent<BoxCollider2D>()->SetEnabled(true);
    p->AddComponent<SpriteRenderer>();
    Make("Hint", {}, p->transform());
    T* piece = p->AddComponent<T>();
    // The counter is set before the piece's first frame, so it is already in place when the piece
    // starts.
    piece->counter = count;
    return piece;
  }
  // Press on the piece, move a little, hold there.
  void Burn(FadeUnderFinger* piece, float seconds) {
    // The finger moves 0.2 and then stays still. That keeps it inside the box, which reaches 0.75
    // from the centre, and checks that holding alone goes on fading the piece.
    Vec3 at = piece->transform()->position();
    Press(at);
    Frame();
    MoveTo(at + Vec3{0.2f, 0, 0});
    Run(seconds);
    Release();
    Frame();
  }
  static float Alpha(FadeUnderFinger* p) { return p->GetComponent<SpriteRenderer>()->color.a; }
  static bool Inert(FadeUnderFinger* p) { return !p->GetComponent<BoxCollider2D>()->enabled(); }

  PieceCount* count = nullptr;
  std::vector<FadeUnderFinger*> pieces;
};

TEST_F(Plaque, HoldingTheLaserFadesAPieceAndLiftingTheFingerKeepsWhatIsGone) {
  Burn(pieces[0], 0.45f);
  const float halfway = Alpha(pieces[0]);
  // About 0.4 of the alpha goes in each hold of 0.45 s, so the piece runs from 1 to 0.6 to 0.2 and
  // is finished by the third press. The tolerance leaves room for one fading step more or less.
  EXPECT_NEAR(halfway, 0.6f, 0.11f);
  Run(1);
  EXPECT_FLOAT_EQ(Alpha(pieces[0]), halfway) << "nothing fades while the finger is off";
  Burn(pieces[0], 0.45f);
  EXPECT_NEAR(Alpha(pieces[0]), halfway - 0.4f, 0.11f) << "the next press goes on from there";
  EXPECT_FALSE(Inert(pieces[0]));
  Burn(pieces[0], 0.4f);
  EXPECT_TRUE(Inert(pieces[0]));
  EXPECT_FALSE(pieces[0]->hint->activeSelf());
  EXPECT_EQ(count->collision_no, 1);
}

TEST_F(Plaque, OnlyTheLastPieceEndsTheStepAndAPieceThatStartsLateDoesNotUndoTheCount) {
  // 1.3 s is enough to burn a whole piece away in one press.
  Burn(pieces[0], 1.3f);
  Burn(pieces[1], 1.3f);
  EXPECT_EQ(count->collision_no, 2);
  EXPECT_FALSE(StepEnded());
  // A fourth piece shown only now: the two already burnt still count.
  count->totalCollisions = 4;
  // The total was raised to 4 first. Starting another piece must leave the count at 2; if it began
  // again at zero, the step could not end with the last piece.
  FadeUnderFinger* late = Piece<HeartVein_Plaque>("Late", {0, -2.5f, 0});
  Frame();
  EXPECT_EQ(count->collision_no, 2);
  // Reports a burnt piece a second time by hand; the count has to ignore the duplicate, or the
  // step would end one piece early.
  count->Count(pieces[0]->gameObject());
  EXPECT_EQ(count->collision_no, 2) << "a piece counts once";
  Burn(pieces[2], 1.3f);
  EXPECT_FALSE(StepEnded());
  Burn(late, 1.3f);
  EXPECT_TRUE(StepEnded());
}

TEST_F(Plaque, TheLaserIsSeenAtTheFingerOnlyWhileItBurns) {
  GameObject* pen = Make("LaserPen");
  pen->SetActive(false);
  // The held look starts inactive, so both its appearance under the finger and its disappearance
  // on release come from the piece.
  pieces[2]->heldLook = pen;
  Vec3 at = pieces[2]->transform()->position();
  Press(at);
  Frame();
  MoveTo(at + Vec3{0.3f, 0.2f, 0});
  Run(0.2f);
  EXPECT_TRUE(pen->activeSelf());
  // The pen sits at the finger's own position, offset included, and not at the centre of the
  // piece.
  EXPECT_LT(Vec3::Distance(pen->transform()->position(), at + Vec3{0.3f, 0.2f, 0}), 1e-3f);
  Release();
  Frame();
  EXPECT_FALSE(pen->activeSelf());
}

TEST_F(Plaque, AGameThatStopsUnderTheFingerStopsTheBurning) {
  Vec3 at = pieces[0]->transform()->position();
  Press(at);
  Frame();
  MoveTo(at + Vec3{0.2f, 0, 0});
  Run(0.35f);
  MyConstants::IS_GAME_RUNNING = false;  // the clock ran out
  const float left = Alpha(pieces[0]);
  // The finger stays down for two more seconds, long enough to burn the rest. The tolerance allows
  // at most one more step of about 0.1, and the repeating call must be cancelled with the box
  // still on.
  Run(2);
  EXPECT_NEAR(Alpha(pieces[0]), left, 0.101f);
  EXPECT_FALSE(pieces[0]->IsInvoking("RemovePlaque"));
  EXPECT_FALSE(Inert(pieces[0]));
}

TEST_F(Plaque, TheStainsHintHidesUnderTheFingerUntilTheStainIsGone) {
  // The stain joins the three pieces of the fixture, so the total grows with it.
  count->totalCollisions = 4;
  FadeUnderFinger* stain = Piece<CleanBlood>("Stain", {0, -2.5f, 0});
  Frame();
  Vec3 at = stain->transform()->position();
  Press(at);
  Frame();
  EXPECT_FALSE(stain->hint->activeSelf());
  MoveTo(at + Vec3{0.2f, 0, 0});
  Run(0.5f);
  Release();
  Frame();
  EXPECT_TRUE(stain->hint->activeSelf());
  // Half a second makes about five steps of 0.08, which leaves 0.6; the tolerance is one step.
  // Some of the stain is left, so the hint has to come back.
  EXPECT_NEAR(Alpha(stain), 1 - 5 * 0.08f, 0.081f);
  Burn(stain, 1.2f);
  EXPECT_TRUE(Inert(stain));
  // The finger is lifted here as well, but a finished stain must not bring its hint back.
  EXPECT_FALSE(stain->hint->activeSelf());
  EXPECT_TRUE(stain->isDone);
}

}  // namespace
}  // namespace procedure_test
