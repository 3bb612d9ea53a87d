#pragma once
// The gold frame around the patient chosen for the next character level.
#include <vector>

#include "platform/engine/engine.h"

class CharacterHighlight : public Behaviour {
  VT_COMPONENT(CharacterHighlight, Behaviour)

  std::vector<GameObject*> frames;  // one per patient, in patient order

  void LateUpdate() override;

  static void Reflect(Reflector<CharacterHighlight>& r);
};
