// How the aorta level's steps end, as its scene says: the tick, the tray
// out and back, the tool put down, the next tool, the next view.
#include "aorta_scene_support.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "procedure/framework/cross_and_tick.h"

namespace procedure_test {
namespace {

class AortaSteps : public AortaScene {
 protected:
  // The bar marks a due tool by its tag, so the tag is what gets read, not the look of the button.
  bool Due(const char* tool) { return At(std::string("HUD/ToolRow/") + tool)->CompareTag("MoveTool"); }
  // True just while the tick's animation runs, so it has to be asked soon after the step ends.
  bool TickShown() { return Tween::IsTweening(CrossAndTick::_instance->tick->gameObject()); }
  // Press and release get a frame each, so that both are seen as separate events.
  void Tap(GameObject* o) {
    input_.PointerDown(ScreenOf(o->transform()->position()));
    Frame();
    input_.PointerUp();
    Frame();
  }
  static float Alpha(GameObject* o) { return o->GetComponent<SpriteRenderer>()->color.a; }
};

TEST_F(AortaSteps, the_fifth_opening_tap_ticks_and_changes_the_view_and_the_forceps_come_due_two_seconds_on) {
  GameObject* opening = At("Sub0/Opening");
  // The opening is shown by hand, which skips the knife's step before it.
  opening->SetActive(true);
  tools_->UnselectTool();
  Frame();
  for (int i = 0; i < 5; ++i) {
    // Asked before each tap, so a tick that came after four taps or fewer would fail here.
    EXPECT_FALSE(TickShown());
    Tap(opening);
    Run(0.2f);
  }
  EXPECT_TRUE(TickShown());
  EXPECT_FALSE(opening->GetComponent<BoxCollider2D>()->enabled());
  Run(1.5f);  // 1.9 s after the fifth tap
  EXPECT_TRUE(At("Sub0")->activeSelf());
  EXPECT_FALSE(Due("Forcep"));
  // From the fifth press this makes 2 + 12 + 90 + 18 = 122 frames, just past the 120 of two
  // seconds.
  Run(0.3f);
  EXPECT_FALSE(At("Sub0")->activeSelf());
  EXPECT_TRUE(At("Sub1")->activeSelf());
  EXPECT_TRUE(Due("Forcep"));
}

TEST_F(AortaSteps, the_diseased_piece_in_the_dish_puts_the_forceps_down_and_the_tray_brings_the_valve) {
  Open(1, 1);
  tools_->SelectTool(At("HUD/ToolRow/Forcep"));
  Run(1);
  EXPECT_NEAR(TrayHeight(1), 0, 1e-3) << "the forceps brought the dish";
  GameObject* vessel = At("Sub1/BadVessel");
  Drag(vessel, At("Sub1/TrayAnchor/BottomTray/tray"));
  EXPECT_TRUE(vessel->CompareTag("Untagged"));
  EXPECT_EQ(Alpha(At("Sub1/TrayAnchor/BottomTray/tray/Vessel")), 1);
  // Straight after the drop the forceps are still in hand; the checks below follow the delays from
  // there: at 1.1 s the tool is down, at 1.4 s the tray is out at -3.5, at 3 s it is back at 0.
  EXPECT_NE(tools_->currTool, nullptr);
  Run(1.1f);
  EXPECT_EQ(tools_->currTool, nullptr) << "put down a second after";
  Run(0.3f);
  EXPECT_NEAR(TrayHeight(1), -3.5f, 1e-3) << "out from half a second after";
  Run(1.6f);
  EXPECT_NEAR(TrayHeight(1), 0, 1e-3) << "back two seconds after, with the next piece";
  EXPECT_TRUE(At("Sub1/TrayAnchor/BottomTray/valve")->activeSelf());
  EXPECT_FALSE(At("Sub1/TrayAnchor/BottomTray/tray")->activeSelf());
}

TEST_F(AortaSteps, the_valve_brings_the_tray_back_and_the_graft_changes_the_view) {
  Open(1, 2);
  BottomTray* tray = TrayOf(1);
  // Takes the place of the dish step, which this test skips. It has to be set before TrayIn, which
  // brings in the piece it selects.
  tray->item_no = 1;
  tray->TrayIn();  // the valve on offer
  Run(1);
  GameObject* valve = At("Sub1/TrayAnchor/BottomTray/valve");
  GameObject* valvePlace = At("Sub1/ValveCollider");
  Drag(valve, valvePlace);
  EXPECT_TRUE(valve->CompareTag("Untagged"));
  EXPECT_FALSE(valve->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_EQ(Alpha(valvePlace), 1);
  EXPECT_FALSE(At("Sub1/ValveCollider/Hint")->activeSelf());
  EXPECT_TRUE(TickShown());
  Run(0.9f);
  // Asks just that the tray is well on its way out, not that it has reached its full -3.5.
  EXPECT_LT(TrayHeight(1), -3);
  Run(1);
  EXPECT_NEAR(TrayHeight(1), 0, 1e-3) << "in again a second after it went";

  GameObject* pipe = At("Sub1/TrayAnchor/BottomTray/pipe");
  // Stops the test if the graft is not on offer, since everything after this depends on dragging
  // it.
  ASSERT_TRUE(pipe->activeSelf());
  Drag(pipe, At("Sub1/PipeCollider"));
  EXPECT_TRUE(pipe->CompareTag("Untagged"));
  EXPECT_EQ(Alpha(At("Sub1/PipeCollider")), 1);
  // The checks at 1.9 s and 2.1 s enclose the two-second wait before the view changes.
  Run(1.9f);
  EXPECT_TRUE(At("Sub1")->activeSelf());
  Run(0.2f);
  EXPECT_FALSE(At("Sub1")->activeSelf());
  EXPECT_TRUE(At("Sub2")->activeSelf());
  EXPECT_NEAR(TrayHeight(1), -3.5f, 1e-3) << "the graft leaves the tray out";
  EXPECT_TRUE(Due("Applicator"));
}

TEST_F(AortaSteps, the_retractor_in_the_wound_shows_the_closing_hint_and_the_clamp_comes_due) {
  Open(2, 2);
  tools_->UnselectTool();
  TrayOf(2)->TrayIn();
  Run(1);
  GameObject* retractor = At("Sub2/TrayAnchor/BottomTray/Retractor");
  GameObject* place = At("Sub2/ClosingHolder/Closing/StrecherCollider");
  Drag(retractor, place, 30);
  EXPECT_TRUE(retractor->CompareTag("Untagged"));
  // Asks the world directly, because At would report a failure for the missing object that is
  // expected here.
  EXPECT_EQ(world_.FindByPath("Sub2/TrayAnchor/BottomTray/Retractor/Held"), nullptr) << "its picture moved into the wound";
  EXPECT_NE(world_.FindByPath("Sub2/ClosingHolder/Closing/StrecherCollider/Held"), nullptr);
  GameObject* hint = At("Sub2/ClosingHolder/Closing/TapHint");
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_FALSE(Due("Clamp"));
  // Hint and clamp were both absent right after the drop, so their delay lies somewhere within
  // these 0.6 s.
  Run(0.6f);
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_TRUE(Due("Clamp"));
  Run(0.5f);
  EXPECT_NEAR(TrayHeight(2), -3.5f, 1e-3);

  // Five taps with the clamp close the wound; the needle is due half a second on.
  tools_->SelectTool(At("HUD/ToolRow/Clamp"));
  Frame();
  GameObject* closing = At("Sub2/ClosingHolder/Closing");
  for (int i = 0; i < 5; ++i) {
    Tap(closing);
    Run(0.2f);
  }
  EXPECT_TRUE(TickShown());
  EXPECT_FALSE(Due("Needle"));
  // With the 0.2 s run after the last tap this makes 0.6 s, past the half second the needle waits.
  Run(0.4f);
  EXPECT_TRUE(Due("Needle"));
}

}  // namespace
}  // namespace procedure_test
