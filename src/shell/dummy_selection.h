#pragma once
// A plain scene button: load the named scene at once.
#include <string>

#include "platform/engine/engine.h"

class DummySelection : public Behaviour {
  VT_COMPONENT(DummySelection, Behaviour)

  void ChangeScene(std::string scene);

  static void Reflect(Reflector<DummySelection>& r);
};
