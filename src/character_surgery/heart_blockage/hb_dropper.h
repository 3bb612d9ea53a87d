#pragma once
// The dropper: dropped on a treated place it sits there until pressed, lets a
// drop of medicine fall, and goes back to its slot. The second drop ends the
// close-up.
#include "character_surgery/heart_blockage/hb_tool.h"

class HB_Artery;
class Image;

class HB_Dropper : public HB_Tool {
  VT_COMPONENT(HB_Dropper, HB_Tool)

  std::vector<GameObject*> dropper_hints;
  GameObject* dropper_pressed = nullptr;  // first child of the hand picture
  GameObject* drop = nullptr;             // second child of the hand picture
  int collision_no = 0;
  HB_Artery* _artery = nullptr;
  Image* this_collider = nullptr;         // the place being treated

  void Start() override;
  void OnTriggerEnter2D(GameObject* other) override;
  void OnPointerDown(const PointerEventData&) override { DropperPress(); }
  void OnPointerUp(const PointerEventData&) override { DropperUnpress(); }
  void DropperPress();
  void DropperUnpress();
  Routine DropRoutine();
  void PopupBack();

  static void Reflect(Reflector<HB_Dropper>& r);

 protected:
  std::vector<GameObject*> CurrentHints() const override { return dropper_hints; }

 private:
  void Return();
};
