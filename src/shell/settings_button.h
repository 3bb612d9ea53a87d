#pragma once
// The settings gear of the character-family screens: it unfolds a home, a
// music and (where there is one) a rate button.
#include <string>

#include "platform/engine/engine.h"

class Image;
class Sprite;
class SoundController;

class SettingsButton : public Behaviour {
  VT_COMPONENT(SettingsButton, Behaviour)

  GameObject* setting = nullptr;  // the gear
  GameObject* home = nullptr;
  GameObject* music = nullptr;
  GameObject* rate = nullptr;     // may be absent
  Sprite* musicOnSprite = nullptr;
  Sprite* musicOffSprite = nullptr;
  Image* musicBtnImage = nullptr;
  Vec3 setting_size{1, 1, 1};     // the gear's scale at start
  float home_offset = 0;
  float music_offset = 0;
  float rate_offset = 0;
  SoundController* _sc = nullptr;
  bool settingClick = false;      // the gear is open

  void Start() override;

  void SettingButtonClick();
  void EnableSettingsButton();
  void MusicBtnClick();
  void HomeButtonClick(std::string scene);
  void RateButtonClick();

  static void Reflect(Reflector<SettingsButton>& r);

 private:
  void SetGearClickable(bool on);
  void PopGear(Vec3 from);
  bool clickable_ = true;
};
