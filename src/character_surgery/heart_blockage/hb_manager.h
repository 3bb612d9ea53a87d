#pragma once
// The heart-blockage popup's tool director: it slides the tools into their
// tray slots one after another and sends a finished tool away. Each close-up
// says how many blockage pieces of each kind it holds.
#include <vector>

#include "platform/engine/engine.h"

class HB_Manager : public Behaviour {
  VT_COMPONENT(HB_Manager, Behaviour)

  int tool_no = 0;                    // the next slot to fill
  std::vector<GameObject*> tools;     // the slots in the order of use; a slot's first child is its tool
  GameObject* ToolEnableParticle = nullptr;
  GameObject* tool = nullptr;         // the tool enabled last

  // Makes the next slot's tool usable; it slides into its slot half a second later.
  void EnableTool();
  void Enable();
  // A tool whose work is done leaves the tray.
  void ToolBack(GameObject* curr_tool);

  static void Reflect(Reflector<HB_Manager>& r);
};

// On each close-up: how many targets of each tool it holds.
class HB_PopupInfo : public Behaviour {
  VT_COMPONENT(HB_PopupInfo, Behaviour)
  int sucker_coll = 1;
  int laser_coll = 1;
  int dropper_coll = 2;  // kept for the scene; the dropper always treats two places
  static void Reflect(Reflector<HB_PopupInfo>& r);
};
