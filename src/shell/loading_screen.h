#pragma once
// The loading panel a menu switches on during a scene change: a random
// patient, letters that bounce one after another and a bar that fills.
// It has no link to the real loading and runs until its scene goes.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/tween/tween.h"

class Image;

class LoadingScreen : public Behaviour {
  VT_COMPONENT(LoadingScreen, Behaviour)

  Transform* mainCharacter = nullptr;  // three hidden patient pictures as its first children
  Image* loadingBar = nullptr;         // filled image
  std::vector<GameObject*> letters;
  TweenHandle tween;                   // the tween on the letter that is moving now
  bool isLoaded = false;               // ends the bar's routine

  void Start() override;

  Routine DotAnimation();
  Routine FillBar();

  static void Reflect(Reflector<LoadingScreen>& r);
};
