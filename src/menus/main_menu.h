#pragma once
// The main menu: starts the ads, the music and the siren, pulses the play
// button's glow and moves on to the selection screen.
#include "platform/engine/engine.h"

class Image;

class MainMenu : public Behaviour {
  VT_COMPONENT(MainMenu, Behaviour)

  GameObject* loadingScreen = nullptr;  // hidden until play is pressed
  Image* playBackLight = nullptr;       // the glow behind the play button
  bool playClickedOnce = false;

  void Start() override;

  void Play();
  void RateUs();
  void MoreGames();
  void PrivacyClicked();

  Routine PlayButtonLight();
  Routine Play_E();

  static void Reflect(Reflector<MainMenu>& r);
};
