/*
 * Takes a piece on contact and shows the result in the scene. OnTriggerEnter2D passes the object
 * to Offer, which asks Accepts, lets the piece settle itself through PlacedOn, then updates the
 * target's own collider, placed picture and hint before calling onPlaced.
 */
#include "surgery/drop_target.h"

#include <algorithm>

#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "surgery/draggable.h"
#include "surgery/step_actions.h"

VT_REGISTER(DropTarget)

void DropTarget::Reflect(Reflector<DropTarget>& r) {
  r.Field("accepts", &DropTarget::accepts)
      .Field("acceptTag", &DropTarget::acceptTag)
      .Field("mode", &DropTarget::mode)
      .Field("placedLook", &DropTarget::placedLook)
      .Field("hint", &DropTarget::hint)
      .Field("reusable", &DropTarget::reusable)
      .Field("placed", &DropTarget::placed)
      .Field("onPlaced", &DropTarget::onPlaced)
      .Method("Offer", &DropTarget::Offer);
}

// Being carried is not required: a piece flying home counts too unless placeableWhileFlying is
// false. An empty acceptTag matches nothing, which leaves just the list.
bool DropTarget::Accepts(const Draggable& piece) const {
  if (!piece.Movable() || (!piece.placeableWhileFlying && piece.flyingHome())) return false;
  GameObject* o = piece.gameObject();
  return std::find(accepts.begin(), accepts.end(), o) != accepts.end() || (!acceptTag.empty() && o->CompareTag(acceptTag));
}

void DropTarget::OnTriggerEnter2D(GameObject* other) { Offer(other); }

bool DropTarget::Offer(GameObject* other) {
  Draggable* piece = other ? other->GetComponent<Draggable>() : nullptr;
  if (!piece || !Accepts(*piece)) return false;
  placed = other;
  piece->PlacedOn(*this, mode);
  if (!reusable)
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (placedLook) {
    placedLook->SetActive(true);
    StepActions::ShowSpriteOf(placedLook);
  }
  if (hint) hint->SetActive(false);
  // Comes last, so its handlers find the target already switched over.
  onPlaced.Invoke();
  return true;
}
