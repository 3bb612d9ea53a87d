#pragma once
// The pause toggle of the procedure levels: one button pauses and resumes,
// the panel it opens leads back to the menus.
#include "platform/engine/engine.h"

class PanelAnimation;

class SurgerySettings : public Behaviour {
  VT_COMPONENT(SurgerySettings, Behaviour)

  PanelAnimation* pausePopup = nullptr;
  GameObject* loadingScreen = nullptr;  // shown while the menu loads

  void Start() override;

  void GameState();  // Pause while the game runs, else Resume
  void Pause();
  void Resume();
  void MainMenu();   // the scene at build position 1, asynchronously

  static void Reflect(Reflector<SurgerySettings>& r);
};
