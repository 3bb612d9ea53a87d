#pragma once
// The rib pliers (slot 6): eleven cuts free the rib cage. After the first cut
// the pliers stay where they are let go and are dragged on by their carried
// picture; the eleventh cut sends them home and the rib cage can be carried.
#include "character_surgery/open_heart/hs_tray_tool.h"

class HS_Handtray;
class TweenRotation;

class HS_Pliers : public HS_TrayTool {
  VT_COMPONENT(HS_Pliers, HS_TrayTool)

  GameObject* plier1 = nullptr;  // the two jaws of the carried picture
  GameObject* plier2 = nullptr;
  int collision = 0;             // cuts made
  TweenRotation* tween1 = nullptr;
  TweenRotation* tween2 = nullptr;
  GameObject* pColliderParent = nullptr;
  GameObject* skeleton = nullptr;
  HS_Handtray* _tray = nullptr;

  void Start() override;
  void OnTriggerEnter2D(GameObject* other) override;
  void OnTriggerExit2D(GameObject* other) override;
  Routine PlierAnimation(GameObject* point);
  Routine BackRoutine();

  static void Reflect(Reflector<HS_Pliers>& r);

 protected:
  bool MayFollow() const override { return (Usable() && canDrag) || CarriedTagged(); }

 private:
  void RemoveJawTweens();
};
