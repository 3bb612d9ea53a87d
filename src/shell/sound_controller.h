#pragma once
// The character sound player: menus and character levels (1 to 4). One per
// run: it survives scene loads and later copies remove themselves. Every copy
// that wakes switches effects back on. Effect cues obey the effects setting,
// music the music setting.
#include "platform/engine/engine.h"

class AudioSource;

class SoundController : public Behaviour {
  VT_COMPONENT(SoundController, Behaviour)

  static inline Singleton<SoundController> _SC;  // the first, kept across scenes

  // Music.
  AudioSource* _MainMenuBG = nullptr;
  AudioSource* _bgMusic = nullptr;
  // Effects.
  AudioSource* _particlesEffect = nullptr;
  AudioSource* _heartbeat = nullptr;
  AudioSource* _BtnButtonTap = nullptr;
  AudioSource* _bandageSound = nullptr;
  AudioSource* _characterSelection = nullptr;
  AudioSource* _cottonBudRubbingSound = nullptr;
  AudioSource* _medicine = nullptr;
  AudioSource* _oxygenMask = nullptr;
  AudioSource* _popupWoosh = nullptr;
  AudioSource* _settingsButtonClicked = nullptr;
  AudioSource* _goodJob = nullptr;
  AudioSource* _finalDoneButton = nullptr;
  AudioSource* _scissorCutting = nullptr;
  AudioSource* _injectionInsertSound = nullptr;
  AudioSource* _pyodine = nullptr;
  AudioSource* _stitchesSound = nullptr;
  AudioSource* _weldoneButtonTap = nullptr;
  AudioSource* _toolbeginSound = nullptr;
  AudioSource* _screwTight = nullptr;
  AudioSource* bpClick = nullptr;
  AudioSource* _collisionSound = nullptr;
  AudioSource* _jhilriwhoosh = nullptr;
  AudioSource* _plierCut = nullptr;
  AudioSource* _metalCollision = nullptr;
  AudioSource* _laser = nullptr;
  AudioSource* _skinremove = nullptr;
  AudioSource* _toolFound = nullptr;
  AudioSource* _popupDown = nullptr;
  AudioSource* _alarmSound = nullptr;
  AudioSource* _spray = nullptr;
  AudioSource* _ambulancemoving = nullptr;
  AudioSource* _accident = nullptr;
  AudioSource* _playTap = nullptr;
  AudioSource* _ambSiren = nullptr;
  AudioSource* _toolBox = nullptr;

  // The siren has been silenced in this run (it never comes back).
  bool isAmbSiren = false;

  void Awake() override;

  // Music.
  void PlayBgMusic();
  void PlayMainMenuMusic();
  void StopBgMusic();
  void StopMainMenuMusic();
  void DisableBgMusic();
  void EnableSFXsound();
  void DisableSFXsound();

  // Effect cues.
  void SimpleButtonTapSound();
  void PlayButtonTap();
  void particlesEffect();
  void PlayCollisionSound();
  void PlayCottonBudrubbingSound();  // only when not already playing
  void PlayMetalSound();
  void PlayPlierCutSound();
  void PlayInjectionInsertSound();
  void PlayToolBox();
  void PlayGoodJobSound();
  void PlayJhilriSound();
  void PlayScissorCuttingSound();
  void StopScissorCuttingSound();
  void PlayHeartBeat();
  void PlayPyodineSound();
  void PlayBandageSound();
  void PlayStitchesSound();
  void PlaySpray();
  void PlayToolBeginSound();
  void PlayLaserSound();
  void StopLaserSound();
  void PlayPopupWooshSound();
  void ClickBP();  // plays whatever the effects setting
  void PlayAmbSiren();
  void StopAmbSiren();
  void PlayMedicineSound();
  void PlayCharacterSelectionSound();
  void PlaySettingButtonClickedSound();
  void PlayOxygenMaskSound();
  void StopOxygenMaskSound();
  void PlayFinalDoneButtonSound();
  void PlayWeldoneButtonTapSound();
  void PlayScrewTightSound();
  void PlaySkinRemoveSound();
  void PlayToolFound();
  void PlayPopupDown();
  void PlayAlarm();
  void PlayAmbulane();
  void StopAmbulance();
  void PlayAccident();

  static void Reflect(Reflector<SoundController>& r);

 private:
  void Effect(AudioSource* track);
};
