/*
 * Plays a second set of music and cues, with its own kept instance. It shares the stored music
 * setting with SoundController but holds separate audio sources, so stopping music in one class
 * does not stop the tracks of the other. Music requests stop the opposite track and then check the
 * setting, while cues go straight to their source with no setting check. The laser and the music
 * tracks have explicit stops; the other cues are only started here.
 */
#include "shell/sound_controller_amb.h"

#include "platform/audio/audio_source.h"
#include "shell/my_constants.h"
#include "shell/my_utils.h"

VT_REGISTER(SoundController_Amb)

namespace {
// These helpers repeat names from sound_controller.cpp; the unnamed namespace keeps each set
// private to its own source, so they do not clash when linked.
bool MusicOn() { return MyUtils::GetBool(MyConstants::KEY_SOUND); }
// Unset sources are ignored here, which is why the one-line cues below need no null checks.
void Play(AudioSource* track) {
  if (track) track->Play();
}
void Stop(AudioSource* track) {
  if (track) track->Stop();
}
}  // namespace

void SoundController_Amb::Reflect(Reflector<SoundController_Amb>& r) {
  // Each string is the name a member is bound under, so it has to stay the same when the C++
  // member is renamed, or references by name stop resolving.
  r.Field("_MainMenuBG", &SoundController_Amb::_MainMenuBG);
  r.Field("_bgMusic", &SoundController_Amb::_bgMusic);
  r.Field("_toolSelect", &SoundController_Amb::_toolSelect);
  r.Field("_correctMove", &SoundController_Amb::_correctMove);
  r.Field("_wrongMove", &SoundController_Amb::_wrongMove);
  r.Field("_whoosh_1", &SoundController_Amb::_whoosh_1);
  r.Field("_onCollision", &SoundController_Amb::_onCollision);
  r.Field("_stitches", &SoundController_Amb::_stitches);
  r.Field("_laser", &SoundController_Amb::_laser);
  r.Field("_trayCollision", &SoundController_Amb::_trayCollision);
  r.Field("_boneCollision", &SoundController_Amb::_boneCollision);
  r.Field("_cottonRub", &SoundController_Amb::_cottonRub);
  r.Field("_heartBeat", &SoundController_Amb::_heartBeat);
  r.Field("_bpCheck", &SoundController_Amb::_bpCheck);
  r.Field("_veinTap", &SoundController_Amb::_veinTap);
  r.Field("_suck", &SoundController_Amb::_suck);
  r.Field("_chime1", &SoundController_Amb::_chime1);
  r.Field("_buttonTap_1", &SoundController_Amb::_buttonTap_1);
  r.Field("_closeTap", &SoundController_Amb::_closeTap);
  r.Field("_claimReward", &SoundController_Amb::_claimReward);
  r.Field("_tabPress", &SoundController_Amb::_tabPress);
  r.Field("_unassignStaff", &SoundController_Amb::_unassignStaff);
  r.Field("_okTap", &SoundController_Amb::_okTap);
  r.Field("_cashScore", &SoundController_Amb::_cashScore);
  r.Field("_playTap", &SoundController_Amb::_playTap);
  r.Method("PlayBgMusic", &SoundController_Amb::PlayBgMusic);
  r.Method("PlayMainMenuMusic", &SoundController_Amb::PlayMainMenuMusic);
  r.Method("StopBgMusic", &SoundController_Amb::StopBgMusic);
  r.Method("StopMainMenuMusic", &SoundController_Amb::StopMainMenuMusic);
  r.Method("DisableBgMusic", &SoundController_Amb::DisableBgMusic);
  r.Method("EnableSFXsound", &SoundController_Amb::EnableSFXsound);
  r.Method("DisableSFXsound", &SoundController_Amb::DisableSFXsound);
  r.Method("PlayCottonRub", &SoundController_Amb::PlayCottonRub);
  r.Method("StopLaserSound", &SoundController_Amb::StopLaserSound);
  r.Method("PlayCorrectMove", &SoundController_Amb::PlayCorrectMove);
  r.Method("PlayWrongMove", &SoundController_Amb::PlayWrongMove);
  r.Method("PlayChime_1", &SoundController_Amb::PlayChime_1);
  r.Method("PlayTrayCollision", &SoundController_Amb::PlayTrayCollision);
  r.Method("PlayOnCollision", &SoundController_Amb::PlayOnCollision);
  r.Method("PlayBpCheck", &SoundController_Amb::PlayBpCheck);
  r.Method("PlayLaserSound", &SoundController_Amb::PlayLaserSound);
  r.Method("PlaySuck", &SoundController_Amb::PlaySuck);
  r.Method("PlayVeinTap", &SoundController_Amb::PlayVeinTap);
  r.Method("PlayStitches", &SoundController_Amb::PlayStitches);
  r.Method("PlayToolSelect", &SoundController_Amb::PlayToolSelect);
  r.Method("PlayHeartBeat", &SoundController_Amb::PlayHeartBeat);
  r.Method("PlayBoneCollision", &SoundController_Amb::PlayBoneCollision);
  r.Method("PlayWhoosh_1", &SoundController_Amb::PlayWhoosh_1);
  r.Method("ButtonTap", &SoundController_Amb::ButtonTap);
  r.Method("CloseTap", &SoundController_Amb::CloseTap);
  r.Method("PlayClaimReward", &SoundController_Amb::PlayClaimReward);
  r.Method("PlayTabTap", &SoundController_Amb::PlayTabTap);
  r.Method("UnassignStaff", &SoundController_Amb::UnassignStaff);
  r.Method("OkTap", &SoundController_Amb::OkTap);
  r.Method("CashScore", &SoundController_Amb::CashScore);
  r.Method("PlayMainTap", &SoundController_Amb::PlayMainTap);
}

void SoundController_Amb::Awake() {
  // Keeps the first instance and removes later copies at once. Unlike SoundController::Awake, this
  // leaves the effects setting untouched.
  _SC.KeepFirst(this, Singleton<SoundController_Amb>::Copy::DestroyedNow);
}

// The procedure music restarts with every level.
void SoundController_Amb::PlayBgMusic() {
  Stop(_MainMenuBG);
  // There is no playing check here, so asking again while the track runs plays it anew. With music
  // off, _MainMenuBG has still been stopped by the line above.
  if (MusicOn()) Play(_bgMusic);
}

void SoundController_Amb::PlayMainMenuMusic() {
  Stop(_bgMusic);
  // This track is left to run on if it is already playing. The null test must come before
  // isPlaying; a missing track passes the condition and is then ignored by Play.
  if (MusicOn() && !(_MainMenuBG && _MainMenuBG->isPlaying())) Play(_MainMenuBG);
}

// Both stops leave the stored setting as it is, so the next play request can bring the music back.
void SoundController_Amb::StopBgMusic() { Stop(_bgMusic); }
void SoundController_Amb::StopMainMenuMusic() { Stop(_MainMenuBG); }

void SoundController_Amb::DisableBgMusic() {
  // The key is the one SoundController reads, so its later music requests are silenced too. Only
  // this object's two tracks are stopped below, though; a SoundController track already playing
  // carries on.
  MyUtils::SetBool(MyConstants::KEY_SOUND, false);
  Stop(_bgMusic);
  Stop(_MainMenuBG);
}

// These write the setting that SoundController's effects obey. The cues in this class do not read
// it, so switching effects off here does not mute them.
void SoundController_Amb::EnableSFXsound() { MyUtils::SetBool(MyConstants::SFX_KEY_SOUND, true); }
void SoundController_Amb::DisableSFXsound() { MyUtils::SetBool(MyConstants::SFX_KEY_SOUND, false); }

// The procedure cues play whatever the effects setting.
void SoundController_Amb::PlayCottonRub() {
  // A request made while the rub is still sounding is dropped, so frequent calls give one
  // continuous sound instead of a stutter of restarts.
  if (_cottonRub && !_cottonRub->isPlaying()) Play(_cottonRub);
}
// Ends what PlayLaserSound starts, and does nothing when no laser source is set.
void SoundController_Amb::StopLaserSound() { Stop(_laser); }

// From here on each cue plays its source on every call, even if it is already sounding. A cue that
// must not restart needs a check like the one in PlayCottonRub.
void SoundController_Amb::PlayCorrectMove() { Play(_correctMove); }
void SoundController_Amb::PlayWrongMove() { Play(_wrongMove); }
void SoundController_Amb::PlayChime_1() { Play(_chime1); }
void SoundController_Amb::PlayTrayCollision() { Play(_trayCollision); }
void SoundController_Amb::PlayOnCollision() { Play(_onCollision); }
void SoundController_Amb::PlayBpCheck() { Play(_bpCheck); }
void SoundController_Amb::PlayLaserSound() { Play(_laser); }
void SoundController_Amb::PlaySuck() { Play(_suck); }
void SoundController_Amb::PlayVeinTap() { Play(_veinTap); }
void SoundController_Amb::PlayStitches() { Play(_stitches); }
void SoundController_Amb::PlayToolSelect() { Play(_toolSelect); }
void SoundController_Amb::PlayHeartBeat() { Play(_heartBeat); }
void SoundController_Amb::PlayBoneCollision() { Play(_boneCollision); }
void SoundController_Amb::PlayWhoosh_1() { Play(_whoosh_1); }
void SoundController_Amb::ButtonTap() { Play(_buttonTap_1); }
void SoundController_Amb::CloseTap() { Play(_closeTap); }
void SoundController_Amb::PlayClaimReward() { Play(_claimReward); }
// The method and field names differ here: the tab cue uses _tabPress, and PlayMainTap below uses
// _playTap.
void SoundController_Amb::PlayTabTap() { Play(_tabPress); }
void SoundController_Amb::UnassignStaff() { Play(_unassignStaff); }
void SoundController_Amb::OkTap() { Play(_okTap); }
void SoundController_Amb::CashScore() { Play(_cashScore); }
void SoundController_Amb::PlayMainTap() { Play(_playTap); }
