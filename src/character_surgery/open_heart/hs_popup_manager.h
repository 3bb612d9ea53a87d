#pragma once
// Opens the patient's heart sub-procedure over the operation, under the fade,
// and closes it again when the popup's own procedure is over.
#include "platform/engine/engine.h"

class HS_Tools;
class HS_Sew;
class Heart_Animation;
class HS_Handtray;

class HS_PopupManager : public Behaviour {
  VT_COMPONENT(HS_PopupManager, Behaviour)

  static inline Singleton<HS_PopupManager, ClaimWhen::Start> instance;  // set when it starts

  GameObject* heartAngina_popup = nullptr;  // patient 1: heart blockage and angioplasty
  GameObject* heartAorta_popup = nullptr;   // patient 2: valve replacement
  GameObject* heartrepair = nullptr;        // patient 3: heart repair

  HS_Tools* _toolManager = nullptr;
  HS_Sew* _sew = nullptr;
  Heart_Animation* _heart = nullptr;
  HS_Handtray* _tray = nullptr;

  void Start() override;

  void OpenPopup();
  void CloseAngina();

  Routine OpenHeartBlock();
  Routine OpenHeartAorta();
  Routine OpenHeartRepair();
  Routine CloseHeartBlockPopup();
  Routine CloseHeartAorta();
  Routine CloseHeartRepair();

  static void Reflect(Reflector<HS_PopupManager>& r);

 private:
  Routine Open(float wait, GameObject* popup);
  void FreshHeartAfterPopup();
};
