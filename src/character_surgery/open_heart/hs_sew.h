#pragma once
// The needles: the vessel needle (slot 9, level 4) sews the cut vessels to
// the heart, the chest needle (slot 11) closes the skin. The needle itself,
// the carried picture, does the stitching (HS_SewCollision); between stitches
// it stays where it is let go and is dragged on from there.
#include "character_surgery/open_heart/hs_tray_tool.h"

class HS_Sew : public HS_TrayTool {
  VT_COMPONENT(HS_Sew, HS_TrayTool)

  std::vector<GameObject*> vein_hints;  // shown on turn 0
  std::vector<GameObject*> cut_hints;   // shown on turn 1
  int turn = 0;

  // Both needles follow one turn: the skin-cut hints once the vessels are
  // sewn or a popup has replaced the heart.
  static void SetTurnOfAll(int turn);
  static void Reflect(Reflector<HS_Sew>& r);

 protected:
  GameObject* Carried() override { return moving_tool; }
  std::vector<GameObject*> CurrentHints() const override { return turn == 0 ? vein_hints : cut_hints; }
};

class HS_SewCollision : public Behaviour {
  VT_COMPONENT(HS_SewCollision, Behaviour)

  int sew = 0;                      // stitches made by this needle
  GameObject* tray_sew = nullptr;   // its needle tool, its parent when it starts
  GameObject* heart = nullptr;      // the sewn vessels are attached to it

  void Start() override;
  void OnDrag(const PointerEventData&) override;
  void OnTriggerEnter2D(GameObject* other) override;
  Routine StitchRoutine(GameObject* point);
  Routine BackRoutine();

  static void Reflect(Reflector<HS_SewCollision>& r);

 private:
  void Stitch(GameObject* point);
  bool IsVesselNeedle() const { return name() == "moving_sew"; }
};
