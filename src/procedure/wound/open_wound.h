#pragma once
// Spreads an incision open: each tap widens the wound and moves the two clips
// at its edges apart; the fifth finishes the step and changes the view.
#include "platform/engine/engine.h"

class OpenWound : public Behaviour {
  VT_COMPONENT(OpenWound, Behaviour)

  GameObject* clip_left = nullptr;
  GameObject* clip_right = nullptr;
  GameObject* wound = nullptr;
  GameObject* hint = nullptr;
  int click_no = 0;

  void OnMouseDown() override;

  static void Reflect(Reflector<OpenWound>& r);
};
