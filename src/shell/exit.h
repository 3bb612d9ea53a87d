#pragma once
// The exit dialog: the back key (after a scene has settled) and the main
// menu's exit button ask before quitting. Its two statics coordinate every
// dialog and scene change of the game.
#include "platform/engine/engine.h"

class Exit : public Behaviour {
  VT_COMPONENT(Exit, Behaviour)

  // The back key is ignored while this is set: from app start and from the
  // start of every scene change until 3 s after a scene with this dialog starts.
  static bool stopAtLoading;
  // A pause dialog (or the procedure pause panel) is open behind.
  static bool stopExitPopUp;

  GameObject* exitPopupParent = nullptr;  // hidden at first
  GameObject* popup = nullptr;            // at scale 0 at first
  GameObject* exitButtonGO = nullptr;     // the main menu's exit button
  bool isMainMenu = false;

  void Start() override;
  void Update() override;

  void ExitClicked();
  void YesClick();
  void NoClick();
  void ExitPopupCloseDelay();

  Routine EnableExitClick();
  Routine exitAd();
  Routine AnimStopE(int unused);
  Routine wait5sec();

  static void Reflect(Reflector<Exit>& r);

 private:
  RoutineId pauseRoutine_ = 0;
};
