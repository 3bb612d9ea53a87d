#pragma once
// The retractor (slot 4). The slot hands out one half at a time, the left
// one first; placed in the cut, the halves crank the chest open in five
// steps, and near the end of the operation crank it shut and leave.
#include "character_surgery/open_heart/hs_tray_tool.h"

class Image;

class HS_Strecher : public HS_TrayTool {
  VT_COMPONENT(HS_Strecher, HS_TrayTool)

  GameObject* strecher_left = nullptr;   // the halves, shown only while carried
  GameObject* strecher_right = nullptr;
  bool isLeftDone = false;
  GameObject* hint_left = nullptr;
  GameObject* hint_right = nullptr;

  static void Reflect(Reflector<HS_Strecher>& r);

 protected:
  GameObject* Carried() override { return isLeftDone ? strecher_right : strecher_left; }
  std::vector<GameObject*> CurrentHints() const override { return {isLeftDone ? hint_right : hint_left}; }
};

class HS_StrecherCollision : public Behaviour {
  VT_COMPONENT(HS_StrecherCollision, Behaviour)

  HS_Strecher* tray_strecher = nullptr;  // the slot tool, its parent when it starts
  GameObject* s_left = nullptr;          // the halves as placed in the chest
  GameObject* s_right = nullptr;
  Image* openwound_img = nullptr;        // widens with each crank
  Image* yellowheart_img = nullptr;

  void Start() override;
  void OnTriggerEnter2D(GameObject* other) override;
  void EnableTrayStrecher();
  Routine OpenStrecher();
  Routine CloseStrecher();

  static void Reflect(Reflector<HS_StrecherCollision>& r);

 private:
  void Crank(float dx, float sign);
};
