/*
 * Keeps the music button in step with the stored music setting: Start shows the picture that fits
 * it, and a click flips the setting, swaps the picture and stops or starts the music. The sound
 * player is looked up at each click; without one, the picture and the setting still change.
 */
#include "shell/sound_settings.h"

#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "shell/my_constants.h"
#include "shell/my_utils.h"
#include "shell/sound_controller_amb.h"

VT_REGISTER(SoundSettings)

void SoundSettings::Reflect(Reflector<SoundSettings>& r) {
  r.Field("musicBtnImage", &SoundSettings::musicBtnImage)
      .Field("musicOnSprite", &SoundSettings::musicOnSprite)
      .Field("musicOffSprite", &SoundSettings::musicOffSprite)
      .Method("MusicBtnClick", &SoundSettings::MusicBtnClick);
}

void SoundSettings::Start() {
  musicBtnImage = GetComponent<Image>();
  if (musicBtnImage) musicBtnImage->sprite = MyUtils::GetBool(MyConstants::KEY_SOUND) ? musicOnSprite : musicOffSprite;
}

void SoundSettings::MusicBtnClick() {
  SoundController_Amb* sc = SoundController_Amb::_SC;
  if (sc && sc->_buttonTap_1) sc->_buttonTap_1->Play();
  if (MyUtils::GetBool(MyConstants::KEY_SOUND)) {
    if (musicBtnImage) musicBtnImage->sprite = musicOffSprite;
    if (sc) {
      sc->StopBgMusic();
      sc->StopMainMenuMusic();
    }
    MyUtils::SetBool(MyConstants::KEY_SOUND, false);
  } else {
    if (musicBtnImage) musicBtnImage->sprite = musicOnSprite;
    // Stored before the music starts, because the player's music obeys this setting.
    MyUtils::SetBool(MyConstants::KEY_SOUND, true);
    if (!sc) return;
    if (SceneManager::GetActiveSceneName() == "operateNow") sc->PlayMainMenuMusic();
    else sc->PlayBgMusic();
  }
}
