/*
 * Takes the dropper through two drops of medicine. Touching a tagged place parks it there, a press
 * starts DropRoutine, and Return brings it back to its slot, either ready for the other place or
 * finished. The tag of moving_tool decides whether a press counts: landing sets it and the press
 * clears it. collision_no, raised on landing, tells Return which of the two endings applies.
 */
#include "character_surgery/heart_blockage/hb_dropper.h"

#include "character_surgery/heart_blockage/hb_artery.h"
#include "character_surgery/heart_blockage/hb_manager.h"
#include "character_surgery/open_heart/hs_common.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(HB_Dropper)

void HB_Dropper::Reflect(Reflector<HB_Dropper>& r) {
  r.Field("dropper_hints", &HB_Dropper::dropper_hints)
      .Field("dropper_pressed", &HB_Dropper::dropper_pressed)
      .Field("drop", &HB_Dropper::drop)
      .Field("collision_no", &HB_Dropper::collision_no)
      .Field("this_collider", &HB_Dropper::this_collider)
      .Method("DropperPress", &HB_Dropper::DropperPress)
      .Method("DropperUnpress", &HB_Dropper::DropperUnpress)
      .Method("PopupBack", &HB_Dropper::PopupBack)
      .Routine("DropRoutine", &HB_Dropper::DropRoutine);
}

void HB_Dropper::Start() {
  HB_Tool::Start();
  // References set beforehand win; the children of moving_tool are only a fallback.
  if (!dropper_pressed) dropper_pressed = HS::Child(moving_tool, 0);
  if (!drop) drop = HS::Child(moving_tool, 1);
  _artery = FindObjectOfType<HB_Artery>(true);
}

void HB_Dropper::OnTriggerEnter2D(GameObject* other) {
  // On its way home over the other place it takes nothing: the player puts it there.
  if (!other || !other->CompareTag("DropperColliderTag") || !Usable() || Tween::IsTweening(gameObject(), TweenProperty::Position))
    return;
  gameObject()->SetTag("Untagged");
  canDrag = false;
  ShowHints(false);
  // A treated place is switched off on landing, so it cannot take the dropper a second time.
  HS::EnableCollider(other, false);
  // Parented before the move, so that {60, 150} is measured from the place.
  transform()->SetParent(other->transform(), true);
  Tween::MoveLocal(gameObject(), {60, 150, 0}, 0.2f).Local().Ease(Ease::Linear);
  if (moving_tool) moving_tool->SetTag("MoveToolTag");
  this_collider = HS::ImageOf(other);
  ++collision_no;
  HideMark(other);
}

void HB_Dropper::DropperPress() {
  if (!moving_tool || moving_tool->CompareTag("Untagged")) return;
  // Cleared at once, so another press during the fall returns early and starts no second
  // DropRoutine.
  moving_tool->SetTag("Untagged");
  if (dropper_pressed) dropper_pressed->SetActive(true);
  HS::ShowImage(moving_tool, false);
  HS::Cue([](SoundController& sc) { sc.PlayCollisionSound(); });
  StartCoroutine(DropRoutine());
}

// Only swaps the pictures back; lifting the finger early does not stop the falling drop.
void HB_Dropper::DropperUnpress() {
  if (dropper_pressed) dropper_pressed->SetActive(false);
  HS::ShowImage(moving_tool, true);
}

// With a drop set, Return follows after 0.2 + 0.21 + 0.2 = 0.61 seconds; without one it follows at
// once.
Routine HB_Dropper::DropRoutine() {
  if (drop) {
    // The last drop faded out; this one is seen again.
    if (Image* picture = HS::ImageOf(drop)) picture->color.a = 1;
    Tween::Scale(drop, {1, 1, 1}, 0.2f).Local().Ease(Ease::Linear);
    co_await WaitForSeconds(0.2f);
    Tween::MoveLocalY(drop, -150, 0.2f).Local().Ease(Ease::Linear);
    // Slightly longer than the 0.2 second fall, so the drop has landed before it fades.
    co_await WaitForSeconds(0.21f);
    Tween::Alpha(drop, 0, 0.5f);
    co_await WaitForSeconds(0.2f);
  }
  if (this_collider) Tween::Alpha(this_collider->gameObject(), 0, 0.5f);
  Return();
}

void HB_Dropper::Return() {
  HS::Cue([](SoundController& sc) { sc.particlesEffect(); });
  BackToSlot();
  Tween::MoveLocal(gameObject(), {0, 0, 0}, 0.25f).Local();
  // Timed to the end of the 0.25 second slide home.
  Invoke("SwapBack", 0.25f);
  if (drop) {
    // Back to size zero at its starting point, from where the next DropRoutine grows it again.
    drop->transform()->SetLocalScale({0, 0, 0});
    drop->transform()->SetLocalPosition({-54, -74, 0});
    Tween::Alpha(drop, 0, 1);
  }
  // The count was raised on landing, so it is 1 after the first place and 2 after the second. At 2
  // the tool is sent off and the close-up leaves half a second later; otherwise the tag is given
  // back for the other place.
  if (collision_no == 2) {
    if (_director) _director->ToolBack(gameObject());
    Invoke("PopupBack", 0.5f);
  } else {
    gameObject()->SetTag("MoveToolTag");
  }
}

void HB_Dropper::PopupBack() {
  if (_artery) _artery->PopupBack();
}
