#pragma once
// What the valve popup's tools share on top of the tray-tool convention: the
// usable tool is tagged "Move" and pulses by a tween (which a pick-up stops),
// the director's first hint shows while a tool is carried, and a target
// counts only when no tween is running on the tool (not on its way home).
#include "character_surgery/open_heart/hs_tray_tool.h"

class VALVE_Tools;

class VALVE_Tool : public HS_TrayTool {
  VT_COMPONENT(VALVE_Tool, HS_TrayTool)

  bool canMove = false;
  VALVE_Tools* _valve = nullptr;

  void Start() override;

  static void Reflect(Reflector<VALVE_Tool>& r);

 protected:
  VALVE_Tool();
  std::vector<GameObject*> CurrentHints() const override;
  void OnBegin() override;
  void OnEnd() override;
  // A contact with the named target that counts now.
  bool Reaches(GameObject* other, std::string_view target) const;
  // Docks on target: inert, a child of it, sliding to `at` and turning to `degrees`.
  void SitOn(GameObject* target, Vec3 at, float degrees);
  // Home to the slot from wherever it works, back to the slot picture `land` seconds later.
  void ReturnHome(float seconds, float land);
  // The pulse of a tool that waits for its next use.
  void PulseAgain();
  void HideHint();
};
