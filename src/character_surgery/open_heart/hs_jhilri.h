#pragma once
// The forceps (slot 5), used in four turns: the membrane over the heart off,
// the lungs out, the lungs back, the membrane back. Docked on a target, its
// tip is tapped to lift the organ aside (HS_JhilriAnimation).
#include "character_surgery/open_heart/hs_tray_tool.h"

class HS_Handtray;
class HS_StrecherCollision;

class HS_Jhilri : public HS_TrayTool {
  VT_COMPONENT(HS_Jhilri, HS_TrayTool)

  int turn = 0;  // 0 membrane off, 1 lungs out, 2 lungs back, 3 membrane back
  GameObject* jhilriremove_hint_l = nullptr;
  GameObject* jhilriremove_hint_r = nullptr;
  GameObject* lungsremove_hint_l = nullptr;
  GameObject* lungsremove_hint_r = nullptr;
  GameObject* lungback_hint_l = nullptr;
  GameObject* lungback_hint_r = nullptr;
  GameObject* jhilriback_hint_l = nullptr;
  GameObject* jhilriback_hint_r = nullptr;

  void OnTriggerEnter2D(GameObject* other) override;
  Routine JhilriBack();

  static void Reflect(Reflector<HS_Jhilri>& r);

 protected:
  bool MayEndDrag() const override { return Usable() && canDrag; }
  std::vector<GameObject*> CurrentHints() const override;
  void OnChangeImages() override;
};

class HS_JhilriAnimation : public Behaviour {
  VT_COMPONENT(HS_JhilriAnimation, Behaviour)

  HS_Jhilri* tray_jhilri = nullptr;
  GameObject* jhilri_left = nullptr;
  GameObject* jhilri_right = nullptr;
  GameObject* lung_left = nullptr;
  GameObject* lung_right = nullptr;
  GameObject* jhilri_coll = nullptr;
  GameObject* lung_coll = nullptr;
  GameObject* lungback_coll = nullptr;
  GameObject* jhilriback_coll = nullptr;
  bool jhilri_l = false, jhilri_r = false;
  bool lung_l = false, lung_r = false;
  bool lungback_l = false, lungback_r = false;
  bool jhilriback_l = false, jhilriback_r = false;
  GameObject* parent = nullptr;  // the target the forceps docked on

  HS_Handtray* _tray = nullptr;
  HS_StrecherCollision* _strecher = nullptr;

  void Start() override;
  void OnPointerClick(const PointerEventData& e) override;
  void JhilriClick();

  static void Reflect(Reflector<HS_JhilriAnimation>& r);

 private:
  void Check(int check);
};
