#pragma once
// The red cross of a wrong move and the green tick of a finished step: each
// pops up in the middle of the screen, wobbles and flies off.
#include "platform/engine/engine.h"

class Image;

class CrossAndTick : public Behaviour {
  VT_COMPONENT(CrossAndTick, Behaviour)

  static inline Singleton<CrossAndTick, ClaimWhen::Awake> _instance;

  Image* cross = nullptr;
  Image* tick = nullptr;


  void EnableCross();
  void EnableTick();
  void DisableTick();

  // flight: local height the mark flies to at the end (-450 down, +450 up).
  Routine Mark(Image* mark, float flight);

  static void Reflect(Reflector<CrossAndTick>& r);

 private:
  void ShowMark(Image* mark, float flight, bool correct);
};
