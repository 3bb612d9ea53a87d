/*
 * Runs the settings gear: one click slides the home, music and rate buttons out, the next slides
 * them back. settingClick records which way the next click goes, and clickable_ blocks clicks that
 * follow too quickly. The music button flips the stored music setting and starts or stops the
 * tracks to match, while the home and rate buttons lead out of the screen. Start must run first,
 * since it finds the sound player and the gear's resting scale.
 */
#include "shell/settings_button.h"

#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/exit.h"
#include "shell/my_constants.h"
#include "shell/my_utils.h"
#include "shell/sound_controller.h"
#include "shell/web_links.h"

VT_REGISTER(SettingsButton)

void SettingsButton::Reflect(Reflector<SettingsButton>& r) {
  r.Field("setting", &SettingsButton::setting)
      .Field("home", &SettingsButton::home)
      .Field("music", &SettingsButton::music)
      .Field("rate", &SettingsButton::rate)
      .Field("musicOnSprite", &SettingsButton::musicOnSprite)
      .Field("musicOffSprite", &SettingsButton::musicOffSprite)
      .Field("musicBtnImage", &SettingsButton::musicBtnImage)
      .Field("setting_size", &SettingsButton::setting_size)
      .Field("home_offset", &SettingsButton::home_offset)
      .Field("music_offset", &SettingsButton::music_offset)
      .Field("rate_offset", &SettingsButton::rate_offset)
      .Field("settingClick", &SettingsButton::settingClick)
      .Method("SettingButtonClick", &SettingsButton::SettingButtonClick)
      .Method("EnableSettingsButton", &SettingsButton::EnableSettingsButton)
      .Method("MusicBtnClick", &SettingsButton::MusicBtnClick)
      .Method("HomeButtonClick", &SettingsButton::HomeButtonClick)
      .Method("RateButtonClick", &SettingsButton::RateButtonClick);
}

void SettingsButton::Start() {
  if (music) musicBtnImage = music->GetComponent<Image>();
  // The icon is drawn from the stored setting, so it is right even when music was switched on
  // another screen.
  if (musicBtnImage) musicBtnImage->sprite = MyUtils::GetBool(MyConstants::KEY_SOUND) ? musicOnSprite : musicOffSprite;
  if (setting) {
    const Vec3 s = setting->transform()->localScale();
    setting_size = {s.x, s.y, 1};
  }
  // The kept player is preferred, with a search of the scene as fallback. Both can come up empty,
  // hence the null checks on _sc in the click handlers.
  _sc = SoundController::_SC ? SoundController::_SC : FindObjectOfType<SoundController>();
}

void SettingsButton::SetGearClickable(bool on) {
  clickable_ = on;
  if (!setting) return;
  if (auto* button = setting->GetComponent<Button>()) button->SetInteractable(on);
}

void SettingsButton::EnableSettingsButton() { SetGearClickable(true); }

// A quick swell and settle; the settle waits for the swell to end.
void SettingsButton::PopGear(Vec3 from) {
  if (!setting) return;
  GameObject* gear = setting;
  // From scale 1 the gear swells to 1.1 in 0.2 s, waits 0.01 s and settles in 0.1 s. That 0.31 s
  // fits inside the 0.5 s click lock.
  Tween::Scale(gear, {from.x + 0.1f, from.y + 0.1f, 1}, 0.2f)
      .Ease(Ease::OutBack)
      .OnComplete([gear, from] { Tween::Scale(gear, {from.x, from.y, 1}, 0.1f).Ease(Ease::Linear).Delay(0.01f); });
}

void SettingsButton::SettingButtonClick() {
  if (!clickable_) return;
  SetGearClickable(false);
  // The delayed call names its method by string, the same one Reflect registers, so a rename has
  // to change both.
  Invoke("EnableSettingsButton", 0.5f);
  if (!settingClick) {
    settingClick = true;
    if (setting) PopGear(setting->transform()->localScale());
    if (home) Tween::MoveLocalY(home, home_offset, 1).Ease(Ease::OutElastic);
    if (music) Tween::MoveLocalY(music, music_offset, 1).Ease(Ease::OutElastic);
    if (rate) Tween::MoveLocal(rate, {0, rate_offset, 0}, 1).Ease(Ease::OutElastic);
  } else {
    settingClick = false;
    // Closing starts from the scale saved in Start, not the current one, so the gear returns to
    // its original size.
    PopGear(setting_size);
    for (GameObject* button : {home, music, rate})
      if (button) Tween::MoveLocal(button, {0, 0, 0}, 0.5f).Ease(Ease::InBack);
  }
}

void SettingsButton::MusicBtnClick() {
  if (_sc) _sc->SimpleButtonTapSound();
  if (MyUtils::GetBool(MyConstants::KEY_SOUND)) {
    if (musicBtnImage) musicBtnImage->sprite = musicOffSprite;
    if (_sc) {
      _sc->StopBgMusic();
      _sc->StopMainMenuMusic();
    }
    MyUtils::SetBool(MyConstants::KEY_SOUND, false);
  } else {
    if (musicBtnImage) musicBtnImage->sprite = musicOnSprite;
    // The setting must be stored before a track is requested, because the player's music methods
    // check it and would otherwise start nothing.
    MyUtils::SetBool(MyConstants::KEY_SOUND, true);
    if (!_sc) return;
    const std::string& scene = SceneManager::GetActiveSceneName();
    // These two scenes get _bgMusic and the others _MainMenuBG, whatever the track names suggest.
    if (scene == "MainScreen" || scene == "SelectionScreen") _sc->PlayBgMusic();
    else _sc->PlayMainMenuMusic();
  }
}

void SettingsButton::HomeButtonClick(std::string scene) {
  if (_sc) _sc->SimpleButtonTapSound();
  // A scene change: the back key waits until the next scene has settled.
  Exit::stopAtLoading = true;
  SceneManager::LoadScene(scene);
}

void SettingsButton::RateButtonClick() {
  if (_sc) _sc->SimpleButtonTapSound();
  OpenWebLink(MyConstants::RATE_URL());
  // This records that the button was pressed, not that a rating was given.
  MyUtils::SetBool(MyConstants::RATECLICKED, true);
}
