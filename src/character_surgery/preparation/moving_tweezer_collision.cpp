/*
 * Drops the held splinter into the hand tray and gives control back to the tweezer. This behaviour
 * sits on the tip, a child of the tweezer, and the MoveTool tag tells which of the two is active:
 * the tip during a carry, the tweezer before and after it. OnTriggerEnter2D swaps tag and
 * colliders back, straightens the jaws, shows the splinter in the tray and counts it. The drag
 * handlers pass the finger's drag on to the tweezer's own MoveTool.
 */
#include "character_surgery/preparation/moving_tweezer_collision.h"

#include "character_surgery/hud/hand_tray.h"
#include "character_surgery/hud/tool_bar.h"
#include "character_surgery/preparation/preparation_cues.h"
#include "platform/tween/tween.h"
#include "platform/ui/scroll_rect.h"
#include "procedure/framework/move_tool.h"

VT_REGISTER(MovingTweezerCollision)

void MovingTweezerCollision::Reflect(Reflector<MovingTweezerCollision>& r) {
  r.Field("tweezerObjects", &MovingTweezerCollision::tweezerObjects)
      .Field("tweezerFront", &MovingTweezerCollision::tweezerFront)
      .Field("tweezerBack", &MovingTweezerCollision::tweezerBack)
      .Field("collisionNo", &MovingTweezerCollision::collisionNo)
      .Field("totalCollisions", &MovingTweezerCollision::totalCollisions)
      .Field("myScroll", &MovingTweezerCollision::myScroll);
}

void MovingTweezerCollision::OnTriggerEnter2D(GameObject* other) {
  if (other->name() != "tray" || !CompareTag("MoveTool")) return;
  using namespace PreparationCues;
  GameObject* tweezer = gameObject()->parent();
  Play([](SoundController& sc) { sc.PlayMetalSound(); });
  // Reverses the swap that TweezerCollision made at the pick-up; with the tip's tag gone, its
  // Update stops moving the tweezer to the pointer.
  SetBoxCollider(gameObject(), false);
  SetBoxCollider(tweezer, true);
  if (tweezer) tweezer->SetTag("MoveTool");
  gameObject()->SetTag("Untagged");

  if (tweezerBack) Tween::RotateLocalZ(tweezerBack, 0, 0.1f).Ease(Ease::Linear);
  if (tweezerFront) Tween::RotateLocalZ(tweezerFront, 0, 0.1f).Ease(Ease::Linear);

  SetBoxCollider(other, false);
  if (tweezerObjects && tweezerObjects->childCount() > 1) {
    GameObject* glass = tweezerObjects->GetChild(0)->gameObject();
    // The pick-up switched on child 0 for glass or child 1 for a nail, so child 0 being off means
    // that the nail is held.
    GameObject* held = glass->activeSelf() ? glass : tweezerObjects->GetChild(1)->gameObject();
    // The tray's children are used in the same order: a held nail shows tray child 1.
    const int shown = held == glass ? 0 : 1;
    if (other->transform()->childCount() > shown) other->transform()->GetChild(shown)->gameObject()->SetActive(true);
    held->SetActive(false);
  }

  if (HandTray* tray = HandTray::instance) tray->TrayOut();
  ++collisionNo;
  if (ToolBar* bar = ToolBar::instance) bar->FillBar(collisionNo);
  if (collisionNo == totalCollisions) {
    // The tag given back above comes off again after the last splinter, before the tweezer is sent
    // home.
    if (tweezer) tweezer->SetTag("Untagged");
    FinishTool(tweezer);
  }
  // Scrolling has been off since the splinter was picked up.
  if (myScroll) myScroll->SetEnabled(true);
}

MoveTool* MovingTweezerCollision::Tweezer() const {
  GameObject* tweezer = gameObject()->parent();
  return tweezer ? tweezer->GetComponent<MoveTool>() : nullptr;
}

void MovingTweezerCollision::OnBeginDrag(const PointerEventData& e) {
  if (MoveTool* m = Tweezer()) m->BeingDrag();
}

void MovingTweezerCollision::OnDrag(const PointerEventData& e) {
  if (MoveTool* m = Tweezer()) m->Drag();
}

void MovingTweezerCollision::OnEndDrag(const PointerEventData& e) {
  if (MoveTool* m = Tweezer()) m->EndDrag();
}
