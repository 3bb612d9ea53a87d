#pragma once
// The time bar of a character level: it drains once a second on the game clock
// (so pausing stops it) and, when it is empty, ends the level with the
// try-again popup.
#include "platform/engine/engine.h"

class Image;

class TopBar : public Behaviour {
  VT_COMPONENT(TopBar, Behaviour)

  static inline Singleton<TopBar, ClaimWhen::Awake> instance;

  int totalTime = 120;      // the level's time budget, seconds
  int timer = 0;            // seconds left
  float fillDecrease = 0;   // share of the bar lost per second
  Image* timeBar = nullptr; // full at the start
  bool runTimer = false;    // the level clears it when it is completed

  void Start() override;

  void StartTimer();
  void RunTimer();

  static void Reflect(Reflector<TopBar>& r);
};
