#pragma once
// Makes the next tool due the first time its object is shown: the join
// between a step that ends by showing something (a piece in the tray, the
// next view, a hint) and the tool the player needs next.
#include "platform/engine/engine.h"

class EnableToolOnShow : public Behaviour {
  VT_COMPONENT(EnableToolOnShow, Behaviour)

  bool used = false;  // it has made a tool due already

  void OnEnable() override;

  static void Reflect(Reflector<EnableToolOnShow>& r);
};
