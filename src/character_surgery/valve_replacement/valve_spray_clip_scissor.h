#pragma once
// The first three valve tools: the spray numbs the damaged valve, two clips
// clamp it, and the scissors cut it free with two cuts.
#include "character_surgery/valve_replacement/valve_tool.h"

class VALVE_Spray : public VALVE_Tool {
  VT_COMPONENT(VALVE_Spray, VALVE_Tool)

  std::string movingSprayLoc;  // in-hand pictures: + "1" at rest, + "2" puffing
  GameObject* spray_Collider = nullptr;

  void OnTriggerEnter2D(GameObject* other) override;
  Routine SprayRoutine();

  static void Reflect(Reflector<VALVE_Spray>& r);

 protected:
  void OnBegin() override;

 private:
  void HandPicture(const char* frame);
};

class VALVE_Clip : public VALVE_Tool {
  VT_COMPONENT(VALVE_Clip, VALVE_Tool)

  VALVE_Clip() { hidesSlotPicture = false; }

  std::vector<GameObject*> attachedClips;  // the clamps drawn on the valve
  bool isFirstTime = false;

  void OnTriggerEnter2D(GameObject* other) override;
  void Again();

  static void Reflect(Reflector<VALVE_Clip>& r);

 protected:
};

class VALVE_Scissor : public VALVE_Tool {
  VT_COMPONENT(VALVE_Scissor, VALVE_Tool)

  bool isFirstTime = false;
  GameObject* scissor_Collider = nullptr;

  void OnTriggerEnter2D(GameObject* other) override;
  Routine Cut(int cut);

  static void Reflect(Reflector<VALVE_Scissor>& r);

 private:
  void Blades(bool on);
};
