#pragma once
// The vacuum: held on a blockage piece it sucks for three seconds, then the
// piece flies into the nozzle and a lump runs down the hose. It stays in the
// hand until every piece of the close-up is gone.
#include "character_surgery/heart_blockage/hb_tool.h"

class HB_Vacumm : public HB_Tool {
  VT_COMPONENT(HB_Vacumm, HB_Tool)

  std::vector<GameObject*> vacumm_hints;
  GameObject* sucker_bulge = nullptr;  // second child of the hand picture
  bool isStartTimer = false;
  float timer = 3;
  int collision_no = 0;
  int total_collisions = 0;

  void Start() override;
  void Update() override;
  void OnTriggerStay2D(GameObject* other) override;
  void OnTriggerExit2D(GameObject* other) override;
  Routine Suction(GameObject* target);

  static void Reflect(Reflector<HB_Vacumm>& r);

 protected:
  std::vector<GameObject*> CurrentHints() const override { return vacumm_hints; }
};
