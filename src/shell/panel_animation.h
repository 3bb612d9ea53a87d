#pragma once
// The procedure pause panel: parts that each slide or pop open and closed.
#include <vector>

#include "platform/engine/engine.h"

class UiTween;

class PanelAnimation : public Behaviour {
  VT_COMPONENT(PanelAnimation, Behaviour)

  std::vector<UiTween*> popUps;

  void Awake() override;

  void AnimatePanel();  // opens every part that is not open
  void ClosePanel();    // closes every part that is open

  static void Reflect(Reflector<PanelAnimation>& r);
};
