#pragma once
// Sits on a tool's selected look: while the look is shown, the patient parts
// this tool acts on are touchable and its hints are visible.
#include <vector>

#include "platform/engine/engine.h"

class EnableTool : public Behaviour {
  VT_COMPONENT(EnableTool, Behaviour)

  std::vector<GameObject*> items;  // each has a box collider
  std::vector<GameObject*> hints;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<EnableTool>& r);

 private:
  void Switch(bool on);
};
