#pragma once
// The laser: its beam blinks while it touches a hard blockage piece, and three
// seconds of burning (spread over as many touches as it takes) melt the piece.
// It stays in the hand until every piece of the close-up is burnt.
#include "character_surgery/heart_blockage/hb_tool.h"

class Image;

class HB_Laser : public HB_Tool {
  VT_COMPONENT(HB_Laser, HB_Tool)

  HB_Laser() { heldScale = {1.4f, 1.4f, 1.4f}; }

  std::vector<GameObject*> laser_hints;
  Image* beam = nullptr;  // picture of the hand picture's first child
  bool isCollided = false;
  float timer = 3;
  int collision_no = 0;
  int total_collisions = 0;

  void Start() override;
  void Update() override;
  void OnTriggerStay2D(GameObject* other) override;
  void OnTriggerExit2D(GameObject* other) override;
  Routine Blink();
  void Done();

  static void Reflect(Reflector<HB_Laser>& r);

 protected:
  std::vector<GameObject*> CurrentHints() const override { return laser_hints; }
  void OnBegin() override;
  void OnEnd() override;
};
