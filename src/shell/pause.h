#pragma once
// The pause dialog of the character levels and menus: resume, or go home.
#include "platform/engine/engine.h"

class Pause : public Behaviour {
  VT_COMPONENT(Pause, Behaviour)

  GameObject* pausePopupParent = nullptr;  // hidden at first
  GameObject* popup = nullptr;             // at scale 0 at first
  int selectionSceneIndex = 1;             // build position that home leads to

  void PauseClicked();
  void ResumeClick();
  void Home();

  Routine PausePopupEnableDelay();
  Routine PausePopUpCloseDelay();
  Routine hideBigBanner();

  static void Reflect(Reflector<Pause>& r);
};
