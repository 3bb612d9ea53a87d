#pragma once
// The tweezers lift the cut valve out and carry it to the side tray; the new
// valve is then set in the empty ring, and the clamps come off.
#include "character_surgery/valve_replacement/valve_tool.h"

class VALVE_Tweezer : public VALVE_Tool {
  VT_COMPONENT(VALVE_Tweezer, VALVE_Tool)

  std::string tweezerLoc;           // the tweezers holding the valve
  GameObject* sideTray = nullptr;   // slides in and out by its position tween
  GameObject* emptyValve = nullptr; // the empty valve ring, hidden at first
  GameObject* tweezer_Collider = nullptr;

  void OnBeginDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnTriggerEnter2D(GameObject* other) override;
  Routine IntoSideTray();

  static void Reflect(Reflector<VALVE_Tweezer>& r);

 private:
  bool Carrying() const { return CompareTag("Respawn"); }
};

class VALVE_Patti : public VALVE_Tool {
  VT_COMPONENT(VALVE_Patti, VALVE_Tool)

  GameObject* emptyValve = nullptr;
  std::vector<GameObject*> attachedClips;
  GameObject* valve = nullptr;

  void OnTriggerEnter2D(GameObject* other) override;

  static void Reflect(Reflector<VALVE_Patti>& r);
};
