#pragma once
// Draws the incision as far as the cut has come. The cut's mask travels from
// its start height down to 0; this picks the frame of the incision that
// matches (frames[0] a short start of the cut, the last one the whole cut),
// and shows nothing before the cut begins. Once the cut is complete,
// `finished` (what the next step works on) takes the incision's place.
#include <vector>

#include "platform/assets/sprite_field.h"
#include "platform/engine/engine.h"
#include "procedure/wound/my_wound_cut.h"

class CutProgress : public Behaviour {
  VT_COMPONENT(CutProgress, Behaviour)

  MyWoundCut* cut = nullptr;  // whose mask it follows
  std::vector<Sprite*> frames;
  GameObject* finished = nullptr;

  void Start() override;
  void LateUpdate() override;

  // The frame to show for a mask at `height` that started at `start`: -1 for
  // none yet, else 0 .. frameCount - 1.
  static int FrameFor(float height, float start, int frameCount);

  static void Reflect(Reflector<CutProgress>& r);

 private:
  float start_ = 0;
  bool done_ = false;
};
