#pragma once
// Pulls a wound together: each tap narrows it and moves the clips in; after
// the fifth the clips slide away and the next tool becomes due.
#include "platform/engine/engine.h"

class CloseWound : public Behaviour {
  VT_COMPONENT(CloseWound, Behaviour)

  GameObject* clip_left = nullptr;
  GameObject* clip_right = nullptr;
  GameObject* wound = nullptr;
  GameObject* hint = nullptr;
  int click_no = 0;

  void OnMouseDown() override;

  static void Reflect(Reflector<CloseWound>& r);
};
