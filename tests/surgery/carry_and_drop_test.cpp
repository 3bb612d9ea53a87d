// Carrying a piece and dropping it: on a target that takes it, or anywhere
// else, whence it flies home.
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "shell/my_constants.h"
#include "surgery/draggable.h"
#include "surgery/drop_target.h"
#include "surgery_test_support.h"

namespace surgery_test {
namespace {

// A piece at x -3 and a target at x 3 that names it, with a counter on the tray that hears when
// the piece is placed.
class CarryAndDrop : public KitTest {
 protected:
  CarryAndDrop() {
    piece = Body("Valve", {-3, 0, 0}, {1, 1}, 2);
    piece->SetTag("MoveTool");
    drag = piece->AddComponent<Draggable>();
    drag->home = {-3, 0, 0};
    drag->carriedOrder = 20;
    place = Body("ValveCollider", {3, 0, 0});
    target = place->AddComponent<DropTarget>();
    target->accepts = {piece};
    target->hint = Make("Hint", {}, place->transform());
    place->GetComponent<SpriteRenderer>()->SetEnabled(false);
    tray = Make("Tray")->AddComponent<Counter>();
    // One binding runs at once and one a second later, so a single landing gives 1 call straight
    // away and 2 in the end.
    target->onPlaced.bindings = {Bind(*tray), Bind(*tray, 1)};
    Frame();
  }
  Vec3 At() const { return piece->transform()->position(); }

  GameObject* piece;
  Draggable* drag;
  GameObject* place;
  DropTarget* target;
  Counter* tray;
};

TEST_F(CarryAndDrop, a_carried_piece_follows_the_finger_on_top_and_flies_home_when_let_go_of_elsewhere) {
  // The finger stays down after the last step, so the piece is looked at while still carried.
  Stroke({-3, 0, 0}, {0, 2, 0}, 12, false);
  EXPECT_NEAR(At().x, 0, 1e-3);
  EXPECT_NEAR(At().y, 2, 1e-3);
  EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->sortingOrder, 20);
  Release();
  Frame();
  // The flight is still under way at 0.3 seconds. By 0.9 the piece is home and has its own order,
  // 2, back.
  Run(0.3f);
  EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->sortingOrder, 20);  // on top until it lands
  Run(0.6f);
  EXPECT_NEAR(At().x, -3, 1e-3);
  EXPECT_NEAR(At().y, 0, 1e-3);
  EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->sortingOrder, 2);
  EXPECT_EQ(tray->calls, 0);
}

TEST_F(CarryAndDrop, an_inert_piece_or_a_paused_game_leaves_the_piece_where_it_is) {
  // Without the MoveTool tag the same stroke does not move the piece.
  piece->SetTag("Untagged");
  Stroke({-3, 0, 0}, {0, 2, 0});
  EXPECT_NEAR(At().x, -3, 1e-3);

  piece->SetTag("MoveTool");
  Stroke({-3, 0, 0}, {0, 2, 0}, 12, false);
  // The pause comes in mid-carry, with the piece already at x 0.
  MyConstants::IS_GAME_RUNNING = false;
  Release();
  Run(1);
  EXPECT_NEAR(At().x, 0, 1e-3);  // released while paused: stays
}

TEST_F(CarryAndDrop, a_target_takes_the_piece_it_names_and_says_so_once) {
  Stroke({-3, 0, 0}, {3, 0, 0});
  EXPECT_EQ(target->placed, piece);
  // A placed piece loses its tag, and both colliders are switched off, so neither can start
  // another landing.
  EXPECT_TRUE(piece->CompareTag("Untagged"));
  EXPECT_FALSE(piece->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(place->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(target->hint->activeSelf());
  EXPECT_EQ(tray->calls, 1);
  Run(1.1f);
  EXPECT_EQ(tray->calls, 2);
  // Placed where it met the target, the piece ignores the finger from now on.
  const Vec3 placedAt = At();
  // Both boxes are 1 wide, so they meet when the piece's centre is about 1 short of the target's,
  // near x 2.
  EXPECT_GT(placedAt.x, 1.9f);
  Stroke(placedAt, {0, -2, 0});
  EXPECT_EQ(At(), placedAt);
  EXPECT_EQ(tray->calls, 2);
}

TEST_F(CarryAndDrop, how_a_target_keeps_the_piece_depends_on_its_mode) {
  // pieceAt: where the piece is (x); consumed, it stays hidden where it met the target.
  struct Case { const char* mode; bool pieceShown; bool lookShown; float pieceAt; bool heldOnTarget; };
  // Consume hides the piece and shows the target's look. Snap moves the piece onto the target at x
  // 3. Dock sends the piece back to its home at x -3 and leaves its carried look on the target.
  const Case cases[] = {
      {"consume", false, true, 2.2f, false},
      {"snap", true, false, 3, false},
      {"dock", true, false, -3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each mode gets its own pair at y 3, clear of the fixture's pair at y 0.
    GameObject* p = Body(std::string("Piece-") + c.mode, {-3, 3, 0});
    p->SetTag("MoveTool");
    auto* d = p->AddComponent<Draggable>();
    d->home = {-3, 3, 0};
    GameObject* held = Make("Held", {}, p->transform());
    held->SetActive(false);
    d->carriedLook = held;
    GameObject* t = Body(std::string("Place-") + c.mode, {3, 3, 0});
    auto* dt = t->AddComponent<DropTarget>();
    dt->mode = c.mode;
    dt->accepts = {p};
    // The target serves as its own placed look, so its sprite, switched off below, must come back
    // on.
    if (std::string(c.mode) == "consume") dt->placedLook = t;
    t->GetComponent<SpriteRenderer>()->SetEnabled(false);
    Frame();
    Stroke({-3, 3, 0}, {3, 3.1f, 0});
    Run(0.5f);
    EXPECT_EQ(dt->placed, p);
    // A piece that keeps its carried look shows it, not its own picture, until it lands.
    const bool ownPicture = p->GetComponent<SpriteRenderer>()->enabled() || held->activeSelf();
    EXPECT_EQ(ownPicture, c.pieceShown);
    EXPECT_EQ(t->GetComponent<SpriteRenderer>()->enabled(), c.lookShown);
    // The stroke moves half a unit a step, so a consumed piece may stop at x 2 or 2.5; both lie
    // within 0.35 of 2.2.
    EXPECT_NEAR(p->transform()->position().x, c.pieceAt, 0.35);
    EXPECT_EQ(held->transform()->parent() == t->transform(), c.heldOnTarget);
    // The pair is removed before the next mode puts another in the same places.
    Destroy(p);
    Destroy(t);
    Frame();
  }
}

TEST_F(CarryAndDrop, a_target_takes_by_tag_and_a_piece_may_refuse_to_land_on_its_way_home) {
  target->accepts.clear();
  target->acceptTag = "MoveTool";
  // Let go at (0, 3), the piece flies straight to (6, -3) and passes (3, 0), where the target
  // stands.
  drag->home = {6, -3, 0};  // the way home from above the target crosses it
  drag->placeableWhileFlying = false;
  Stroke({-3, 0, 0}, {0, 3, 0});
  Run(1);
  EXPECT_EQ(target->placed, nullptr);
  EXPECT_NEAR(At().x, 6, 1e-3);

  drag->placeableWhileFlying = true;
  Stroke({6, -3, 0}, {0, 3, 0});
  Run(1);
  EXPECT_EQ(target->placed, piece);
}

TEST_F(CarryAndDrop, a_tool_picture_on_the_canvas_is_carried_by_its_drag_events) {
  // The same piece answers a picture's drag events as it answers a collider's.
  GameObject* tool = Make("Scissors", {-1, -3, 0});
  tool->SetTag("MoveTool");
  tool->AddComponent<Image>();
  auto* d = tool->AddComponent<Draggable>();
  d->home = {-1, -3, 0};
  d->flightTime = 1;
  Frame();
  Press({-1, -3, 0});
  Frame();
  // The test calls the drag handlers itself with empty events. The tool still ends up at x 2, so
  // the position comes from the pointer, which has to be moved before OnDrag.
  d->OnBeginDrag({});
  MoveTo({2, 1, 0});
  Frame();
  d->OnDrag({});
  EXPECT_NEAR(tool->transform()->position().x, 2, 1e-3);
  d->OnEndDrag({});
  // A little longer than the flight time of 1 second set above.
  Run(1.1f);
  EXPECT_NEAR(tool->transform()->position().x, -1, 1e-3);
}

}  // namespace
}  // namespace surgery_test
