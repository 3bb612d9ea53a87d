/*
 * Picks a splinter up and lets the tweezer follow the pointer until the tray is reached. The
 * MoveTool tag on the tip means that something is held: OnTriggerEnter2D moves tag and collider
 * from the tweezer to the tip, and Update moves the tweezer for as long as the tip has the tag.
 * MovingTweezerCollision swaps them back at the tray.
 */
#include "character_surgery/preparation/tweezer_collision.h"

#include "character_surgery/hud/hand_tray.h"
#include "character_surgery/preparation/preparation_cues.h"
#include "platform/tween/tween.h"
#include "platform/ui/scroll_rect.h"
#include "surgery/pointer_stroke.h"

VT_REGISTER(TweezerCollision)

void TweezerCollision::Reflect(Reflector<TweezerCollision>& r) {
  r.Field("objects", &TweezerCollision::objects)
      .Field("tweezerBack", &TweezerCollision::tweezerBack)
      .Field("tweezerFront", &TweezerCollision::tweezerFront)
      .Field("myScroll", &TweezerCollision::myScroll);
}

GameObject* TweezerCollision::tip() const {
  return transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : nullptr;
}

void TweezerCollision::Update() {
  GameObject* t = tip();
  if (t && t->CompareTag("MoveTool")) transform()->SetPosition(PointerWorldPoint());
}

void TweezerCollision::OnTriggerEnter2D(GameObject* other) {
  const bool glass = other->name() == "glass";
  if (!glass && other->name() != "nail") return;
  GameObject* t = tip();
  // Already holding one: a second splinter touched in the same step stays in.
  if (t && t->CompareTag("MoveTool")) return;
  using namespace PreparationCues;
  Play([](SoundController& sc) { sc.PlayPlierCutSound(); });
  gameObject()->SetTag("Untagged");
  if (t) {
    t->SetTag("MoveTool");
    // The tip needs its collider to meet the tray, while the tweezer's goes off below.
    SetBoxCollider(t, true);
  }
  SetBoxCollider(gameObject(), false);

  SetBoxCollider(other, false);
  // The splinter in the skin goes, and the matching picture under objects is switched on below in
  // its place.
  other->SetActive(false);
  HideTargetHint(other->transform()->parent());

  // The jaws turn 7 degrees in opposite directions and stay so until the tray drop turns both back
  // to 0.
  if (tweezerBack) Tween::RotateLocalZ(tweezerBack, -7, 0.05f).Ease(Ease::Linear);
  if (tweezerFront) Tween::RotateLocalZ(tweezerFront, 7, 0.05f).Ease(Ease::Linear);
  if (HandTray* tray = HandTray::instance) tray->TrayIn();
  if (objects && objects->transform()->childCount() > 1)
    objects->transform()->GetChild(glass ? 0 : 1)->gameObject()->SetActive(true);
  if (myScroll) myScroll->SetEnabled(false);
}
