#pragma once
// The scissors (slot 7, level 4): four cuts free the heart's vessels; the
// heart stops and the second tray group comes.
#include "character_surgery/open_heart/hs_tray_tool.h"

class Heart_Animation;
class TweenRotation;

class HS_Scissor : public HS_TrayTool {
  VT_COMPONENT(HS_Scissor, HS_TrayTool)

  GameObject* scissor1 = nullptr;  // the blades
  GameObject* scissor2 = nullptr;
  GameObject* heartParent = nullptr;
  TweenRotation* tween1 = nullptr;
  TweenRotation* tween2 = nullptr;
  int cut = 0;
  Heart_Animation* _heart = nullptr;
  GameObject* sCollider_parent = nullptr;

  void Start() override;
  void OnTriggerEnter2D(GameObject* other) override;
  Routine CutRoutine(GameObject* vessel);
  Routine BackRoutine();

  static void Reflect(Reflector<HS_Scissor>& r);

 protected:
  bool MayFollow() const override { return (Usable() && canDrag) || CarriedTagged(); }
  void OnBegin() override;
};
