#pragma once
// The valve-replacement popup's director: two tool columns slide in, and the
// seven tools are made usable one after another, each by the one before it.
// The dropper's squeeze ends the popup.
#include <vector>

#include "platform/engine/engine.h"

class VALVE_Tools : public Behaviour {
  VT_COMPONENT(VALVE_Tools, Behaviour)

  std::vector<GameObject*> tools;  // in the order of use
  GameObject* FinishParticles = nullptr;
  GameObject* ToolEnableParticle = nullptr;
  std::vector<GameObject*> hints;  // element 0 is shown while a tool is carried
  GameObject* leftTools = nullptr;
  GameObject* rightTools = nullptr;
  GameObject* tool = nullptr;      // the tool made usable last

  void Start() override;
  void BringTools();
  void EnableTool(int tool_no);
  Routine EnableRoutine(GameObject* enabled);
  void ShowHint(int i);
  void DisbaleHint(int i);
  void PlayFinishParticles(GameObject* collider);
  void ChangeScene();

  static void Reflect(Reflector<VALVE_Tools>& r);
};
