/*
 * Drives the two sound players through their public calls and checks which tracks are heard and
 * what the stored music and effects settings hold afterwards. Each test builds a player with
 * Character or Procedure, which hang tracks of known length on it, sets the stored flags it
 * depends on, and reads the tracks back through Playing. The settings live outside the players, so
 * a call on one player can change what the other finds there.
 */
#include "platform/audio/audio_source.h"
#include "shell/my_constants.h"
#include "shell/my_utils.h"
#include "shell/sound_controller.h"
#include "shell/sound_controller_amb.h"
#include "shell_test_support.h"

using shell_test::ShellTest;

class SoundPlayers : public ShellTest {
 protected:
  // A character player with the tracks the tests listen to.
  SoundController* Character() {
    // Player and tracks are made in one batch, which closes only once the track fields the tests
    // use are set.
    world_.BeginBatch();
    auto* sc = Make("SoundController")->AddComponent<SoundController>();
    sc->_bgMusic = Track("bg", 5, true);
    sc->_MainMenuBG = Track("menu", 5, true);
    sc->_BtnButtonTap = Track("tap", 0.2f);
    sc->_ambSiren = Track("siren", 5, true);
    sc->bpClick = Track("bp", 0.2f);
    sc->_cottonBudRubbingSound = Track("rub", 1);
    world_.EndBatch();
    return sc;
  }
  SoundController_Amb* Procedure() {
    world_.BeginBatch();
    auto* amb = Make("SoundController_Amb")->AddComponent<SoundController_Amb>();
    amb->_bgMusic = Track("amb_bg", 5, true);
    amb->_MainMenuBG = Track("amb_menu", 5, true);
    amb->_correctMove = Track("amb_correct", 0.2f);
    world_.EndBatch();
    return amb;
  }
  static bool Playing(AudioSource* s) { return s->isPlaying(); }
};

TEST_F(SoundPlayers, the_first_player_survives_loads_and_a_later_copy_goes_but_effects_come_back_on) {
  SoundController* first = Character();
  EXPECT_EQ(SoundController::_SC, first);
  EXPECT_TRUE(first->gameObject()->persistent());
  // Effects go off first, so a flag that reads true after the copy is made can only have been
  // switched on by the copy.
  first->DisableSFXsound();
  EXPECT_FALSE(MyUtils::GetBool(MyConstants::SFX_KEY_SOUND));

  GameObject* copy = Make("SoundController");
  copy->AddComponent<SoundController>();
  // The copy's object is gone as soon as AddComponent returns, with no frame in between.
  EXPECT_TRUE(copy->destroyed());
  EXPECT_EQ(SoundController::_SC, first);
  EXPECT_TRUE(MyUtils::GetBool(MyConstants::SFX_KEY_SOUND));

  SoundController_Amb* amb = Procedure();
  amb->DisableSFXsound();
  GameObject* ambCopy = Make("SoundController_Amb");
  ambCopy->AddComponent<SoundController_Amb>();
  EXPECT_TRUE(ambCopy->destroyed());
  EXPECT_EQ(SoundController_Amb::_SC, amb);
  EXPECT_FALSE(MyUtils::GetBool(MyConstants::SFX_KEY_SOUND)) << "the procedure player leaves effects alone";
}

TEST_F(SoundPlayers, music_tracks_replace_each_other_and_obey_the_music_setting) {
  SoundController* sc = Character();
  MyUtils::SetBool(MyConstants::KEY_SOUND, true);
  sc->PlayMainMenuMusic();
  EXPECT_TRUE(Playing(sc->_MainMenuBG));
  sc->PlayBgMusic();
  EXPECT_TRUE(Playing(sc->_bgMusic));
  EXPECT_FALSE(Playing(sc->_MainMenuBG));

  MyUtils::SetBool(MyConstants::KEY_SOUND, false);
  // The background track is still playing from the step above, so it is stopped before the check
  // that neither track sounds.
  sc->StopBgMusic();
  sc->PlayMainMenuMusic();
  sc->PlayMainMenuMusic();
  EXPECT_FALSE(Playing(sc->_MainMenuBG));
  EXPECT_FALSE(Playing(sc->_bgMusic));

  MyUtils::SetBool(MyConstants::KEY_SOUND, true);
  sc->PlayBgMusic();
  sc->DisableBgMusic();
  EXPECT_FALSE(Playing(sc->_bgMusic));
  EXPECT_FALSE(MyUtils::GetBool(MyConstants::KEY_SOUND));
}

TEST_F(SoundPlayers, character_effects_obey_the_effects_setting_except_the_bp_click) {
  SoundController* sc = Character();
  MyUtils::SetBool(MyConstants::SFX_KEY_SOUND, false);
  sc->SimpleButtonTapSound();
  sc->PlayCottonBudrubbingSound();
  sc->ClickBP();
  EXPECT_FALSE(Playing(sc->_BtnButtonTap));
  EXPECT_FALSE(Playing(sc->_cottonBudRubbingSound));
  EXPECT_TRUE(Playing(sc->bpClick));

  sc->EnableSFXsound();
  sc->SimpleButtonTapSound();
  EXPECT_TRUE(Playing(sc->_BtnButtonTap));
}

TEST_F(SoundPlayers, the_siren_once_silenced_stays_silent_for_the_run) {
  SoundController* sc = Character();
  MyUtils::SetBool(MyConstants::SFX_KEY_SOUND, true);
  // A volume above zero, so that the zero read below must come from StopAmbSiren.
  sc->_ambSiren->volume = 0.8f;
  sc->PlayAmbSiren();
  EXPECT_TRUE(Playing(sc->_ambSiren));
  sc->StopAmbSiren();
  EXPECT_EQ(sc->_ambSiren->volume, 0);
  EXPECT_TRUE(sc->isAmbSiren);
  // isAmbSiren is set by now. The volume raised by hand stays at 0.5, which shows that the second
  // call leaves the track alone.
  sc->_ambSiren->volume = 0.5f;  // a later silencing does nothing
  sc->StopAmbSiren();
  EXPECT_EQ(sc->_ambSiren->volume, 0.5f);
}

TEST_F(SoundPlayers, procedure_effects_play_whatever_the_setting_and_its_music_restarts) {
  SoundController_Amb* amb = Procedure();
  MyUtils::SetBool(MyConstants::SFX_KEY_SOUND, false);
  amb->PlayCorrectMove();
  EXPECT_TRUE(Playing(amb->_correctMove));

  MyUtils::SetBool(MyConstants::KEY_SOUND, true);
  amb->PlayMainMenuMusic();
  amb->PlayBgMusic();
  EXPECT_FALSE(Playing(amb->_MainMenuBG));
  // One second into a five-second loop the track has not wrapped, so a restart shows as a smaller
  // time, near 0 against about 1.
  RunSeconds(1);
  const float before = amb->_bgMusic->time();
  amb->PlayBgMusic();
  EXPECT_LT(amb->_bgMusic->time(), before) << "played again from the start";

  MyUtils::SetBool(MyConstants::KEY_SOUND, false);
  // The track is playing here and must be stopped first, or the last check could not tell a
  // refused start from old sound.
  amb->StopBgMusic();
  amb->PlayBgMusic();
  EXPECT_FALSE(Playing(amb->_bgMusic));
}
