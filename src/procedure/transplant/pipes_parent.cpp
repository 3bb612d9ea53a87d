/*
 * Hands out the tubes one at a time, using currentPipe as the index of the next place in both
 * directions. The first BringPipe and the first RemovePipe have to come from outside the tubes;
 * after that each tube calls for the next as it plugs in or comes out.
 */
#include "procedure/transplant/pipes_parent.h"

#include "platform/physics/box_collider2d.h"
#include "platform/tween/tween.h"
#include "procedure/shared/pulse.h"

VT_REGISTER(PipesParent)

void PipesParent::Reflect(Reflector<PipesParent>& r) {
  r.Field("pipeColliders", &PipesParent::pipeColliders)
      .Field("currentPipe", &PipesParent::currentPipe)
      .Field("goodHeart", &PipesParent::goodHeart)
      .Field("onAllIn", &PipesParent::onAllIn)
      .Field("onAllOut", &PipesParent::onAllOut)
      .Method("BringPipe", &PipesParent::BringPipe)
      .Method("RemovePipe", &PipesParent::RemovePipe);
}

// Without pipeColliders there are no places, and BringPipe goes straight to onAllIn.
int PipesParent::Places() const { return pipeColliders ? pipeColliders->transform()->childCount() : 0; }

GameObject* PipesParent::Place(int i) const {
  return i >= 0 && i < Places() ? pipeColliders->transform()->GetChild(i)->gameObject() : nullptr;
}

void PipesParent::BringPipe() {
  if (currentPipe >= Places()) {
    // Back to the first place, where RemovePipe starts. With four places this is the fifth
    // BringPipe, made by the fourth tube as it plugs in.
    currentPipe = 0;
    onAllIn.Invoke();
    return;
  }
  // Tubes that are plugged in have left this parent, so child 0 is the next loose one.
  if (transform()->childCount() > 0) {
    GameObject* pipe = transform()->GetChild(0)->gameObject();
    Tween::MoveLocal(pipe, {0, 0, 0}, 0.4f).Ease(Ease::Linear);
    Pulse::Set(pipe, true);
  }
  if (GameObject* place = Place(currentPipe)) place->SetActive(true);
  ++currentPipe;
}

void PipesParent::RemovePipe() {
  if (currentPipe >= Places()) {
    if (goodHeart) goodHeart->SetEnabled(true);
    onAllOut.Invoke();
    return;
  }
  GameObject* place = Place(currentPipe);
  // The tube sits after the place's own first child, so a place with fewer than two children has
  // none to offer.
  if (place && place->transform()->childCount() > 1) {
    GameObject* pipe = place->transform()->GetChild(1)->gameObject();
    if (auto* box = pipe->GetComponent<BoxCollider2D>()) box->SetEnabled(true);
    Pulse::Set(pipe, true);
  }
  ++currentPipe;
}
