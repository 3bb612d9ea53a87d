#pragma once
// The music button of the procedure levels.
#include "platform/engine/engine.h"

class Image;
class Sprite;

class SoundSettings : public Behaviour {
  VT_COMPONENT(SoundSettings, Behaviour)

  Image* musicBtnImage = nullptr;  // its own image
  Sprite* musicOnSprite = nullptr;
  Sprite* musicOffSprite = nullptr;

  void Start() override;
  void MusicBtnClick();

  static void Reflect(Reflector<SoundSettings>& r);
};
