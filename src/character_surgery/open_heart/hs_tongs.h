#pragma once
// The tongs (slot 8, level 4): they grip the freed heart, lay it on the hand
// tray, and later massage the replaced heart until it beats.
#include "character_surgery/open_heart/hs_tray_tool.h"

class HS_Handtray;
class HS_HeartMachine;
class Heart_Animation;

class HS_Tongs : public HS_TrayTool {
  VT_COMPONENT(HS_Tongs, HS_TrayTool)

  GameObject* tong_inpos = nullptr;  // the closed tongs, first child of the carried picture
  GameObject* bad_heart = nullptr;   // the heart
  GameObject* TongMassgeHeartCollider = nullptr;  // the massage target, off until enabled
  bool collided = false;
  HS_Handtray* _tray = nullptr;
  HS_HeartMachine* _heartmachine = nullptr;
  Heart_Animation* _heartani = nullptr;

  void Start() override;
  void OnTriggerEnter2D(GameObject* other) override;
  void AfterCollision();
  void TongBack();
  Routine PutHeartOnTray();
  Routine MassageHeart(GameObject* target);

  static void Reflect(Reflector<HS_Tongs>& r);

 protected:
  bool MayFollow() const override { return (Usable() && canDrag) || CarriedTagged(); }

 private:
  void Closed(bool closed);
};
