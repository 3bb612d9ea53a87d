#pragma once
// The procedure levels' sound player (levels 5 to 9). One per run: it
// survives scene loads and later copies remove themselves. Its music obeys
// the music setting; its effect cues always play.
#include "platform/engine/engine.h"

class AudioSource;

class SoundController_Amb : public Behaviour {
  VT_COMPONENT(SoundController_Amb, Behaviour)

  static inline Singleton<SoundController_Amb> _SC;  // the first, kept across scenes

  // Music.
  AudioSource* _MainMenuBG = nullptr;
  AudioSource* _bgMusic = nullptr;
  // Effects.
  AudioSource* _toolSelect = nullptr;
  AudioSource* _correctMove = nullptr;
  AudioSource* _wrongMove = nullptr;
  AudioSource* _whoosh_1 = nullptr;
  AudioSource* _onCollision = nullptr;
  AudioSource* _stitches = nullptr;
  AudioSource* _laser = nullptr;
  AudioSource* _trayCollision = nullptr;
  AudioSource* _boneCollision = nullptr;
  AudioSource* _cottonRub = nullptr;
  AudioSource* _heartBeat = nullptr;
  AudioSource* _bpCheck = nullptr;
  AudioSource* _veinTap = nullptr;
  AudioSource* _suck = nullptr;
  AudioSource* _chime1 = nullptr;
  AudioSource* _buttonTap_1 = nullptr;
  AudioSource* _closeTap = nullptr;
  AudioSource* _claimReward = nullptr;
  AudioSource* _tabPress = nullptr;
  AudioSource* _unassignStaff = nullptr;
  AudioSource* _okTap = nullptr;
  AudioSource* _cashScore = nullptr;
  AudioSource* _playTap = nullptr;

  void Awake() override;

  // Music: restarts _bgMusic even when it is already playing.
  void PlayBgMusic();
  void PlayMainMenuMusic();
  void StopBgMusic();
  void StopMainMenuMusic();
  void DisableBgMusic();
  void EnableSFXsound();
  void DisableSFXsound();

  // Effect cues.
  void PlayCorrectMove();
  void PlayWrongMove();
  void PlayChime_1();
  void PlayCottonRub();  // only when not already playing
  void PlayTrayCollision();
  void PlayOnCollision();
  void PlayBpCheck();
  void PlayLaserSound();
  void StopLaserSound();
  void PlaySuck();
  void PlayVeinTap();
  void PlayStitches();
  void PlayToolSelect();
  void PlayHeartBeat();
  void PlayBoneCollision();
  void PlayWhoosh_1();
  void ButtonTap();
  void CloseTap();
  void PlayClaimReward();
  void PlayTabTap();
  void UnassignStaff();
  void OkTap();
  void CashScore();
  void PlayMainTap();

  static void Reflect(Reflector<SoundController_Amb>& r);
};
