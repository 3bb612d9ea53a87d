#pragma once
// A retractor piece in the bottom tray, dragged by the finger into its place
// in the wound (a DropTarget that docks it), where its retractor picture
// stays. Let go short of the place, it slides back to the tray, and is never
// placed on the way.
#include "surgery/draggable.h"

class Strecher : public Draggable {
  VT_COMPONENT(Strecher, Draggable)

  // movingTool and returnPos are the Draggable's carriedLook and home.
  GameObject* hint = nullptr;  // shown once the retractor is in place

  Strecher();

  // Shows the hint, if the game still runs.
  void ShowHint();

  static void Reflect(Reflector<Strecher>& r);
};
