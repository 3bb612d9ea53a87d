#pragma once
// The dropper: carried onto the new valve it sits there until pressed, lets
// its drop fall, and goes back to its slot; then the popup closes. Its own
// picture is drawn in the slot at rest; the slot's pictures are what lies
// under it with the dropper out (loc1) and in (loc2).
#include "character_surgery/valve_replacement/valve_tool.h"

class VALVE_Dropper : public VALVE_Tool {
  VT_COMPONENT(VALVE_Dropper, VALVE_Tool)

  VALVE_Dropper() { hidesSlotPicture = false; }

  std::string dropperTrayImgLoc1;  // the slot while the dropper is out of it
  std::string dropperTrayImgLoc2;  // the slot with the dropper in it
  GameObject* dropImage = nullptr; // its first child's picture is the drop
  bool isReady = false;
  bool isPressed = false;

  void OnTriggerEnter2D(GameObject* other) override;
  void OnPointerDown(const PointerEventData&) override { PointerDown(dropImage); }
  void PointerDown(GameObject* image);
  Routine Squeeze(GameObject* image);

  static void Reflect(Reflector<VALVE_Dropper>& r);

 protected:
  void OnBegin() override;
  void OnEnd() override;
  void OnChangeImages() override;

 private:
  void SlotPicture(const std::string& path);
  void SlotPulse(bool on);
};
