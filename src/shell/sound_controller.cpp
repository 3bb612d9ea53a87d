/*
 * Plays music and sound effects through audio sources held as fields, with one kept instance
 * reached through _SC. The two music tracks exclude each other: asking for one first stops the
 * other, and the music setting then decides whether the new one starts. Most effect cues just hand
 * their source to Effect, which checks the effects setting at the moment of the call. The settings
 * are looked up each time rather than cached here, so a change applies from the next request
 * without this class being told.
 */
#include "shell/sound_controller.h"

#include "platform/audio/audio_source.h"
#include "shell/my_constants.h"
#include "shell/my_utils.h"

VT_REGISTER(SoundController)

namespace {
// SettingsButton writes this setting directly, so a copy held here could go stale.
bool MusicOn() { return MyUtils::GetBool(MyConstants::KEY_SOUND); }
bool EffectsOn() { return MyUtils::GetBool(MyConstants::SFX_KEY_SOUND); }
// A source left unset is skipped, so a cue without a sound does nothing.
void Play(AudioSource* track) {
  if (track) track->Play();
}
void Stop(AudioSource* track) {
  if (track) track->Stop();
}
// A missing track counts as not playing. The callers then go on to Play, which ignores it as well.
bool Playing(AudioSource* track) { return track && track->isPlaying(); }
}  // namespace

void SoundController::Reflect(Reflector<SoundController>& r) {
  // The strings are the names that fields and methods are bound under, odd spellings such as
  // PlayAmbulane included. Changing a string breaks whatever refers to the member by that name,
  // even if the C++ side still compiles.
  r.Field("isAmbSiren", &SoundController::isAmbSiren);
  r.Field("_MainMenuBG", &SoundController::_MainMenuBG);
  r.Field("_bgMusic", &SoundController::_bgMusic);
  r.Field("_particlesEffect", &SoundController::_particlesEffect);
  r.Field("_heartbeat", &SoundController::_heartbeat);
  r.Field("_BtnButtonTap", &SoundController::_BtnButtonTap);
  r.Field("_bandageSound", &SoundController::_bandageSound);
  r.Field("_characterSelection", &SoundController::_characterSelection);
  r.Field("_cottonBudRubbingSound", &SoundController::_cottonBudRubbingSound);
  r.Field("_medicine", &SoundController::_medicine);
  r.Field("_oxygenMask", &SoundController::_oxygenMask);
  r.Field("_popupWoosh", &SoundController::_popupWoosh);
  r.Field("_settingsButtonClicked", &SoundController::_settingsButtonClicked);
  r.Field("_goodJob", &SoundController::_goodJob);
  r.Field("_finalDoneButton", &SoundController::_finalDoneButton);
  r.Field("_scissorCutting", &SoundController::_scissorCutting);
  r.Field("_injectionInsertSound", &SoundController::_injectionInsertSound);
  r.Field("_pyodine", &SoundController::_pyodine);
  r.Field("_stitchesSound", &SoundController::_stitchesSound);
  r.Field("_weldoneButtonTap", &SoundController::_weldoneButtonTap);
  r.Field("_toolbeginSound", &SoundController::_toolbeginSound);
  r.Field("_screwTight", &SoundController::_screwTight);
  r.Field("bpClick", &SoundController::bpClick);
  r.Field("_collisionSound", &SoundController::_collisionSound);
  r.Field("_jhilriwhoosh", &SoundController::_jhilriwhoosh);
  r.Field("_plierCut", &SoundController::_plierCut);
  r.Field("_metalCollision", &SoundController::_metalCollision);
  r.Field("_laser", &SoundController::_laser);
  r.Field("_skinremove", &SoundController::_skinremove);
  r.Field("_toolFound", &SoundController::_toolFound);
  r.Field("_popupDown", &SoundController::_popupDown);
  r.Field("_alarmSound", &SoundController::_alarmSound);
  r.Field("_spray", &SoundController::_spray);
  r.Field("_ambulancemoving", &SoundController::_ambulancemoving);
  r.Field("_accident", &SoundController::_accident);
  r.Field("_playTap", &SoundController::_playTap);
  r.Field("_ambSiren", &SoundController::_ambSiren);
  r.Field("_toolBox", &SoundController::_toolBox);
  r.Method("PlayCottonBudrubbingSound", &SoundController::PlayCottonBudrubbingSound);
  r.Method("ClickBP", &SoundController::ClickBP);
  r.Method("StopAmbSiren", &SoundController::StopAmbSiren);
  r.Method("PlayBgMusic", &SoundController::PlayBgMusic);
  r.Method("PlayMainMenuMusic", &SoundController::PlayMainMenuMusic);
  r.Method("StopBgMusic", &SoundController::StopBgMusic);
  r.Method("StopMainMenuMusic", &SoundController::StopMainMenuMusic);
  r.Method("DisableBgMusic", &SoundController::DisableBgMusic);
  r.Method("EnableSFXsound", &SoundController::EnableSFXsound);
  r.Method("DisableSFXsound", &SoundController::DisableSFXsound);
  r.Method("SimpleButtonTapSound", &SoundController::SimpleButtonTapSound);
  r.Method("PlayButtonTap", &SoundController::PlayButtonTap);
  r.Method("particlesEffect", &SoundController::particlesEffect);
  r.Method("PlayCollisionSound", &SoundController::PlayCollisionSound);
  r.Method("PlayMetalSound", &SoundController::PlayMetalSound);
  r.Method("PlayPlierCutSound", &SoundController::PlayPlierCutSound);
  r.Method("PlayInjectionInsertSound", &SoundController::PlayInjectionInsertSound);
  r.Method("PlayToolBox", &SoundController::PlayToolBox);
  r.Method("PlayGoodJobSound", &SoundController::PlayGoodJobSound);
  r.Method("PlayJhilriSound", &SoundController::PlayJhilriSound);
  r.Method("PlayScissorCuttingSound", &SoundController::PlayScissorCuttingSound);
  r.Method("PlayHeartBeat", &SoundController::PlayHeartBeat);
  r.Method("PlayPyodineSound", &SoundController::PlayPyodineSound);
  r.Method("PlayBandageSound", &SoundController::PlayBandageSound);
  r.Method("PlayStitchesSound", &SoundController::PlayStitchesSound);
  r.Method("PlaySpray", &SoundController::PlaySpray);
  r.Method("PlayToolBeginSound", &SoundController::PlayToolBeginSound);
  r.Method("PlayLaserSound", &SoundController::PlayLaserSound);
  r.Method("PlayPopupWooshSound", &SoundController::PlayPopupWooshSound);
  r.Method("PlayAmbSiren", &SoundController::PlayAmbSiren);
  r.Method("PlayMedicineSound", &SoundController::PlayMedicineSound);
  r.Method("PlayCharacterSelectionSound", &SoundController::PlayCharacterSelectionSound);
  r.Method("PlaySettingButtonClickedSound", &SoundController::PlaySettingButtonClickedSound);
  r.Method("PlayOxygenMaskSound", &SoundController::PlayOxygenMaskSound);
  r.Method("PlayFinalDoneButtonSound", &SoundController::PlayFinalDoneButtonSound);
  r.Method("PlayWeldoneButtonTapSound", &SoundController::PlayWeldoneButtonTapSound);
  r.Method("PlayScrewTightSound", &SoundController::PlayScrewTightSound);
  r.Method("PlaySkinRemoveSound", &SoundController::PlaySkinRemoveSound);
  r.Method("PlayToolFound", &SoundController::PlayToolFound);
  r.Method("PlayPopupDown", &SoundController::PlayPopupDown);
  r.Method("PlayAlarm", &SoundController::PlayAlarm);
  r.Method("PlayAmbulane", &SoundController::PlayAmbulane);
  r.Method("PlayAccident", &SoundController::PlayAccident);
  r.Method("StopScissorCuttingSound", &SoundController::StopScissorCuttingSound);
  r.Method("StopLaserSound", &SoundController::StopLaserSound);
  r.Method("StopOxygenMaskSound", &SoundController::StopOxygenMaskSound);
  r.Method("StopAmbulance", &SoundController::StopAmbulance);
}

void SoundController::Awake() {
  // Every scene that holds a copy switches effects back on.
  MyUtils::SetBool(MyConstants::SFX_KEY_SOUND, true);
  // The setting is written before this call, so a later copy has already switched effects on by
  // the time it is removed. A choice made through DisableSFXsound therefore lasts only until the
  // next copy wakes.
  _SC.KeepFirst(this, Singleton<SoundController>::Copy::DestroyedNow);
}

// The other track is stopped before the setting is tested, so with music off this call still
// silences _MainMenuBG and starts nothing in its place.
void SoundController::PlayBgMusic() {
  Stop(_MainMenuBG);
  // The playing check lets one scene after another ask for the same track without sending it back
  // to its beginning.
  if (MusicOn() && !Playing(_bgMusic)) Play(_bgMusic);
}

// The mirror of PlayBgMusic, with the same two rules: the other track stops first, and a track
// already playing is left to run on.
void SoundController::PlayMainMenuMusic() {
  Stop(_bgMusic);
  if (MusicOn() && !Playing(_MainMenuBG)) Play(_MainMenuBG);
}

// These two stops leave the music setting alone, so a later play request can start the track
// again.
void SoundController::StopBgMusic() { Stop(_bgMusic); }
void SoundController::StopMainMenuMusic() { Stop(_MainMenuBG); }

// Unlike the plain stops, this also stores music as off. Later calls to PlayBgMusic and
// PlayMainMenuMusic then start nothing until KEY_SOUND is set again, as
// SettingsButton::MusicBtnClick does.
void SoundController::DisableBgMusic() {
  MyUtils::SetBool(MyConstants::KEY_SOUND, false);
  Stop(_bgMusic);
  Stop(_MainMenuBG);
}

// These two change only the setting. An effect already sounding when effects go off plays on until
// it ends or is stopped; the setting is next consulted when another cue is requested.
void SoundController::EnableSFXsound() { MyUtils::SetBool(MyConstants::SFX_KEY_SOUND, true); }
void SoundController::DisableSFXsound() { MyUtils::SetBool(MyConstants::SFX_KEY_SOUND, false); }

// The common gate for effect cues. It has no playing check, so a cue requested again while it
// sounds is played again, unlike the cotton bud sound below.
void SoundController::Effect(AudioSource* track) {
  if (EffectsOn()) Play(track);
}

void SoundController::PlayCottonBudrubbingSound() {
  // Tests the setting itself instead of using Effect, because it also needs the playing check:
  // repeated requests during one rub let the sound run on rather than begin anew.
  if (EffectsOn() && !Playing(_cottonBudRubbingSound)) Play(_cottonBudRubbingSound);
}

// Calls Play directly, so it sounds even after DisableSFXsound.
void SoundController::ClickBP() { Play(bpClick); }

void SoundController::StopAmbSiren() {
  // isAmbSiren works as a one-way latch: after the first call, further calls return here.
  if (isAmbSiren) return;
  if (_ambSiren) {
    // Lowered to silence at once; it is never raised again in this run.
    float volume = _ambSiren->volume;
    while (volume > 0) volume -= 0.01f;
    // The source is muted, not stopped, so it may still count as playing afterwards.
    _ambSiren->volume = 0;
  }
  // Set even when there is no siren source, so the latch means that silence was requested, not
  // that a siren was heard.
  isAmbSiren = true;
}

// Uses _BtnButtonTap, whereas PlayButtonTap below uses _playTap; the two similar names are
// different sounds.
void SoundController::SimpleButtonTapSound() { Effect(_BtnButtonTap); }
void SoundController::PlayButtonTap() { Effect(_playTap); }
void SoundController::particlesEffect() { Effect(_particlesEffect); }
void SoundController::PlayCollisionSound() { Effect(_collisionSound); }
void SoundController::PlayMetalSound() { Effect(_metalCollision); }
void SoundController::PlayPlierCutSound() { Effect(_plierCut); }
void SoundController::PlayInjectionInsertSound() { Effect(_injectionInsertSound); }
void SoundController::PlayToolBox() { Effect(_toolBox); }
void SoundController::PlayGoodJobSound() { Effect(_goodJob); }
void SoundController::PlayJhilriSound() { Effect(_jhilriwhoosh); }
void SoundController::PlayScissorCuttingSound() { Effect(_scissorCutting); }
void SoundController::PlayHeartBeat() { Effect(_heartbeat); }
void SoundController::PlayPyodineSound() { Effect(_pyodine); }
void SoundController::PlayBandageSound() { Effect(_bandageSound); }
void SoundController::PlayStitchesSound() { Effect(_stitchesSound); }
void SoundController::PlaySpray() { Effect(_spray); }
void SoundController::PlayToolBeginSound() { Effect(_toolbeginSound); }
void SoundController::PlayLaserSound() { Effect(_laser); }
void SoundController::PlayPopupWooshSound() { Effect(_popupWoosh); }
// Does not look at isAmbSiren. After StopAmbSiren the source is started all the same, but at
// volume 0.
void SoundController::PlayAmbSiren() { Effect(_ambSiren); }
void SoundController::PlayMedicineSound() { Effect(_medicine); }
void SoundController::PlayCharacterSelectionSound() { Effect(_characterSelection); }
void SoundController::PlaySettingButtonClickedSound() { Effect(_settingsButtonClicked); }
void SoundController::PlayOxygenMaskSound() { Effect(_oxygenMask); }
void SoundController::PlayFinalDoneButtonSound() { Effect(_finalDoneButton); }
void SoundController::PlayWeldoneButtonTapSound() { Effect(_weldoneButtonTap); }
void SoundController::PlayScrewTightSound() { Effect(_screwTight); }
void SoundController::PlaySkinRemoveSound() { Effect(_skinremove); }
void SoundController::PlayToolFound() { Effect(_toolFound); }
void SoundController::PlayPopupDown() { Effect(_popupDown); }
void SoundController::PlayAlarm() { Effect(_alarmSound); }
// The counterpart is StopAmbulance; both act on _ambulancemoving, although their names are spelled
// differently.
void SoundController::PlayAmbulane() { Effect(_ambulancemoving); }
void SoundController::PlayAccident() { Effect(_accident); }
// The stops ignore the effects setting on purpose of order: a sound begun while effects were on
// must still be stoppable once they are off.
void SoundController::StopScissorCuttingSound() { Stop(_scissorCutting); }
void SoundController::StopLaserSound() { Stop(_laser); }
void SoundController::StopOxygenMaskSound() { Stop(_oxygenMask); }
void SoundController::StopAmbulance() { Stop(_ambulancemoving); }
