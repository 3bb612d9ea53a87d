#pragma once
// Makes the cross-promotion icon jump now and then to catch the eye.
#include <string>

#include "platform/engine/engine.h"

class CrossPromoScript : public Behaviour {
  VT_COMPONENT(CrossPromoScript, Behaviour)

  float defaultScale = 1;
  float enlargedScale = 1.2f;
  std::string anim = "easeOutBack";  // the easing of both halves of the jump
  float startWait = 6;
  float repeatDelay = 6;
  std::string link;  // where the icon leads; empty leads nowhere

  void OnEnable() override;
  void OnDisable() override;

  void AnimateIcon();
  Routine AnimateIconE();
  void OpenLink();

  static void Reflect(Reflector<CrossPromoScript>& r);
};
