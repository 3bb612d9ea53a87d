#pragma once
// A heart-rate monitor read-out that wanders around a set value. It is only
// a picture of the patient's state: nothing in the game reads it.
#include "platform/engine/engine.h"

class Text;

class HRM : public Behaviour {
  VT_COMPONENT(HRM, Behaviour)

  Text* hrmText = nullptr;  // its own text
  int hrmValue = 78;        // the centre value
  int hrm_min = 0;
  int hrm_max = 0;

  void Start() override;
  // Shows a value from hrmValue - 5 to hrmValue + 4.
  void ChangeValue();

  static void Reflect(Reflector<HRM>& r);
};
