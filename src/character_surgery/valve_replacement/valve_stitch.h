#pragma once
// The needle sews the new valve in with five stitches, in any order. It is
// first picked up through its holder in the tray; after each stitch the
// needle itself is dragged on to the next point.
#include "character_surgery/valve_replacement/valve_tool.h"

class VALVE_Stitch;

// The needle's holder (tools[5]): dragging it carries the needle.
class VALVE_MovingTool : public VALVE_Tool {
  VT_COMPONENT(VALVE_MovingTool, VALVE_Tool)

  VALVE_MovingTool() { hidesSlotPicture = false; }

  Vec3 returnPostion;  // the needle's rest place in the holder

  void Start() override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

  static void Reflect(Reflector<VALVE_MovingTool>& r);

 protected:
  GameObject* Carried() override { return moving_tool; }
  std::vector<GameObject*> CurrentHints() const override;
  void OnBegin() override;
  void OnEnd() override;
  void OnChangeImages() override {}

 private:
  VALVE_Stitch* needle() const;
};

class VALVE_Stitch : public VALVE_Tool {
  VT_COMPONENT(VALVE_Stitch, VALVE_Tool)

  VALVE_Stitch() { hidesSlotPicture = false; }

  std::vector<GameObject*> stitchHints;
  int sewCount = 0;

  void OnBeginDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnTriggerEnter2D(GameObject* other) override;
  Routine Sew(GameObject* point);
  void EnableHints();
  void DisableHints();
  void HidePicture();

  static void Reflect(Reflector<VALVE_Stitch>& r);

 protected:
  std::vector<GameObject*> CurrentHints() const override { return stitchHints; }
  void OnChangeImages() override {}

 private:
  static bool IsStitchPoint(const GameObject* other);
  void NeedleTurn(bool on);
};
