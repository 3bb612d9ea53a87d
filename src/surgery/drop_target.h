#pragma once
// A place on the patient (or a dish in the tray) that takes a carried piece
// when the piece's collider meets its own: a piece named in `accepts`, or
// any piece tagged `acceptTag`. A piece that is inert ("Untagged") or, if it
// says so, flying home, is not taken. The target then goes inert itself
// (unless `reusable`), shows `placedLook`, hides `hint` and calls `onPlaced`.
//
// mode: "consume" the piece hides and placedLook draws it from now on;
//       "snap" the piece stays where the target is;
//       "dock" the piece's carried look moves under the target and stays,
//       the piece goes home hidden.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

class Draggable;

class DropTarget : public Behaviour {
  VT_COMPONENT(DropTarget, Behaviour)

  std::vector<GameObject*> accepts;
  std::string acceptTag;
  std::string mode = "consume";
  GameObject* placedLook = nullptr;  // shown, fully opaque, when a piece is placed
  GameObject* hint = nullptr;        // hidden when a piece is placed
  bool reusable = false;             // keeps its collider on after a placement
  GameObject* placed = nullptr;      // the last piece it took
  EventList onPlaced;

  void OnTriggerEnter2D(GameObject* other) override;

  // Would take this piece now.
  bool Accepts(const Draggable& piece) const;
  // Takes the piece if it accepts it; true when it did.
  bool Offer(GameObject* piece);

  static void Reflect(Reflector<DropTarget>& r);
};
