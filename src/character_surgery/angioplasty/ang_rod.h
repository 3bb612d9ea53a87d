#pragma once
// The catheter rod: dropped on the narrowed artery it opens the angioplasty
// close-up, where a rod and a pump slide in. Each press on the pump widens the
// balloon and the stent and squeezes the two fat deposits; once the stent is
// fully open the pump leaves, the balloon shrinks back inside the stent, the
// rod slides out and the popup is closed.
#include "character_surgery/angioplasty/ang_tool.h"

class ANG_rod : public ANG_Tool {
  VT_COMPONENT(ANG_rod, ANG_Tool)

  GameObject* rodPopup = nullptr;   // the close-up, grown in by its scale tween
  GameObject* rod = nullptr;        // slid in by its position tween
  GameObject* pumpObj = nullptr;    // slid in by its position tween
  GameObject* pumpCover = nullptr;  // the pump's button
  GameObject* jaali = nullptr;      // the stent mesh
  GameObject* baloon = nullptr;
  GameObject* charbi1 = nullptr;    // the two fat deposits
  GameObject* charbi2 = nullptr;
  bool canMove = false;
  GameObject* rod_collider = nullptr;
  // Where the balloon and the stent settle once the pump has left.
  Vec3 balloonRestScale{0.29f, 1, 1};
  Vec3 stentRestScale{0.39f, 1, 1};
  // Parts of the close-up the steps do not use.
  GameObject* bloodParticle = nullptr;
  GameObject* okButton = nullptr;
  GameObject* pump = nullptr;
  GameObject* donePopup = nullptr;
  GameObject* gift = nullptr;

  void OnTriggerEnter2D(GameObject* other) override;
  void StrechGandagi();
  void CompressGandagi();
  void MoveBackRod();
  void DoneClick(GameObject* butt) {}
  void CloseAngina();
  Routine OpenRodPopup();

  static void Reflect(Reflector<ANG_rod>& r);

 protected:
  void OnBegin() override { canMove = true; }
};
