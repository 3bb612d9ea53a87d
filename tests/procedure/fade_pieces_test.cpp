/*
 * Tests pieces that fade while the finger is held on them and report to a shared count when they
 * are gone. The fixture links that count to the toolbar, so the last piece makes the next tool
 * due. Burn plays one press on a piece, and the tests read alpha, collider, hint and count to see
 * how far it got.
 */
#include "procedure/heart_vein_blockage/clean_blood.h"
#include "procedure/heart_vein_blockage/heart_vein_plaque.h"
#include "procedure/shared/piece_count.h"
#include "procedure_test_support.h"
#include "shell/my_constants.h"

namespace procedure_test {
namespace {

// Three plaque pieces in a row reporting to one count, whose end makes the
// next tool due.
class Plaque : public ProcedureTest {
 protected:
  void SetUp() override {
    first = Tool("Laser");
    next = Tool("Suction");
    tools = &Tools({first, next});
    count = Make("Plaque")->AddComponent<PieceCount>();
    count->totalCollisions = 3;
    // The call is bound by component and method name as text, so renaming either one needs the
    // same change here. The toolbar must exist already, as the binding holds its object.
    count->onAllDone.bindings.push_back({tools->gameObject(), "ToolsManager", "EnableTool", {}});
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
    // The count is handed over before the first frame, in which the piece starts.
    piece->counter = count;
    return piece;
  }
  // Press on the piece, move a little, hold there.
  void Burn(FadeUnderFinger* piece, float seconds) {
    Vec3 at = piece->transform()->position();
    Press(at);
    Frame();
    // A shift of 0.2 stays well inside the piece, which reaches 0.75 to either side of its centre.
    MoveTo(at + Vec3{0.2f, 0, 0});
    Run(seconds);
    Release();
    Frame();
  }
  static float Alpha(FadeUnderFinger* p) { return p->GetComponent<SpriteRenderer>()->color.a; }
  static bool Inert(FadeUnderFinger* p) { return !p->GetComponent<BoxCollider2D>()->enabled(); }

  GameObject *first = nullptr, *next = nullptr;
  ToolsManager* tools = nullptr;
  PieceCount* count = nullptr;
  std::vector<FadeUnderFinger*> pieces;
};

TEST_F(Plaque, HoldingTheLaserFadesAPieceAndLiftingTheFingerKeepsWhatIsGone) {
  Burn(pieces[0], 0.45f);
  const float halfway = Alpha(pieces[0]);
  // Each press of 0.45 s takes about 0.4 of the alpha: 1 to 0.6, then to 0.2, which leaves little
  // enough for the third, shorter press to finish.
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
  Burn(pieces[0], 1.3f);
  Burn(pieces[1], 1.3f);
  EXPECT_EQ(count->collision_no, 2);
  EXPECT_FALSE(next->CompareTag("MoveTool"));
  // A fourth piece shown only now: the two already burnt still count.
  count->totalCollisions = 4;
  // It starts after two pieces have been counted; a start that reset the count would show in the
  // next check.
  FadeUnderFinger* late = Piece<HeartVein_Plaque>("Late", {0, -2.5f, 0});
  Frame();
  EXPECT_EQ(count->collision_no, 2);
  count->Count(pieces[0]->gameObject());
  EXPECT_EQ(count->collision_no, 2) << "a piece counts once";
  Burn(pieces[2], 1.3f);
  // Three of four are gone, so the raised total still holds the step open.
  EXPECT_FALSE(next->CompareTag("MoveTool"));
  Burn(late, 1.3f);
  EXPECT_TRUE(next->CompareTag("MoveTool"));
}

TEST_F(Plaque, AGameThatStopsUnderTheFingerStopsTheBurning) {
  Vec3 at = pieces[0]->transform()->position();
  Press(at);
  Frame();
  MoveTo(at + Vec3{0.2f, 0, 0});
  Run(0.35f);
  MyConstants::IS_GAME_RUNNING = false;  // the clock ran out
  const float left = Alpha(pieces[0]);
  Run(2);
  // The finger is still down for these two seconds; the tolerance leaves room for one last small
  // step of fading and no more.
  EXPECT_NEAR(Alpha(pieces[0]), left, 0.101f);
  EXPECT_FALSE(pieces[0]->IsInvoking("RemovePlaque"));
  EXPECT_FALSE(Inert(pieces[0]));
}

TEST_F(Plaque, TheStainsHintHidesUnderTheFingerUntilTheStainIsGone) {
  // The stain reports to the same count as the three plaque pieces, so the total goes up by one.
  // As those are never burnt here, the step itself stays open.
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
  // Half a second takes five steps of 0.08, leaving 0.6, give or take one step. The 1.2 s burn
  // that follows is long enough for the rest.
  EXPECT_NEAR(Alpha(stain), 1 - 5 * 0.08f, 0.081f);
  Burn(stain, 1.2f);
  EXPECT_TRUE(Inert(stain));
  EXPECT_FALSE(stain->hint->activeSelf());
  EXPECT_TRUE(stain->isDone);
}

}  // namespace
}  // namespace procedure_test
