/*
 * Plays the main menu in a world built by hand and checks its music, its pulsing glow, the Play
 * button and the beacon lights. SetUp wires up the sound controller and the menu, and each menu
 * test then advances time and reads back colours, audio state and the list of loaded scenes. The
 * last test needs no menu and builds its two beacons on the plain shell fixture.
 */
#include "menus/amulance_light.h"
#include "menus/main_menu.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "shell/fade.h"
#include "shell/my_constants.h"
#include "shell/my_utils.h"
#include "shell/exit.h"
#include "shell/sound_controller.h"
#include "shell/shell_test_support.h"

using shell_test::ShellTest;

class MainMenuTest : public ShellTest {
 protected:
  void SetUp() override {
    EnterScene("MainScreen");
    MyUtils::SetBool(MyConstants::KEY_SOUND, true);
    MyUtils::SetBool(MyConstants::SFX_KEY_SOUND, true);
    // The components are added and their fields filled within one batch, so they do not start on
    // half-wired references.
    world_.BeginBatch();
    sc_ = Make("SoundController")->AddComponent<SoundController>();
    sc_->_bgMusic = Track("bg", 5, true);
    sc_->_MainMenuBG = Track("menu", 5, true);
    sc_->_ambSiren = Track("siren", 5, true);
    sc_->_playTap = Track("playTap", 0.2f);
    GameObject* cover = MakeUi("Cover");
    cover->AddComponent<Image>();
    cover->AddComponent<Fade>();
    glow_ = MakeUi("PlayGlow")->AddComponent<Image>();
    loading_ = MakeUi("Loading");
    loading_->SetActive(false);
    menu_ = Make("MainMenu")->AddComponent<MainMenu>();
    menu_->loadingScreen = loading_;
    menu_->playBackLight = glow_;
    world_.EndBatch();
  }
  SoundController* sc_ = nullptr;
  Image* glow_ = nullptr;
  GameObject* loading_ = nullptr;
  MainMenu* menu_ = nullptr;
};

TEST_F(MainMenuTest, starts_the_menu_music_and_the_siren_and_pulses_the_glow_every_1_2_s_from_2_s) {
  RunFrames(1);
  EXPECT_TRUE(sc_->_bgMusic->isPlaying());
  EXPECT_TRUE(sc_->_ambSiren->isPlaying());
  // Sampled while the glow holds: dim from 2.3 s to 2.6 s, bright from 2.9 s
  // to 3.2 s, dim again 1.2 s after the first dip.
  const struct {
    float at, alpha;
  } samples[] = {{1.9f, 1}, {2.45f, 0.2f}, {3.05f, 1}, {3.65f, 0.2f}, {4.25f, 1}};
  // RunFrames(1) has already spent one frame. Each later run covers only the gap to the next
  // sample, so the times in the table count from the start of the scene.
  float now = 1.0f / 60;
  for (const auto& s : samples) {
    RunSeconds(s.at - now);
    now = s.at;
    EXPECT_NEAR(glow_->color.a, s.alpha, 0.01f) << "at " << s.at << " s";
  }
}

TEST_F(MainMenuTest, a_second_tap_on_play_changes_nothing_and_the_first_reaches_the_selection_screen) {
  RunSeconds(3.5f);
  // The flag is static and may still be set from earlier, so it is cleared to show that Play sets
  // it.
  Exit::stopAtLoading = false;
  AudioLog::Clear();
  menu_->Play();
  EXPECT_TRUE(Exit::stopAtLoading);
  RunSeconds(0.3f);
  menu_->Play();
  EXPECT_EQ(AudioLog::PlayCount("playTap"), 1);
  RunSeconds(0.5f);
  EXPECT_TRUE(loading_->activeSelf());
  // This makes 3.6 s since the first tap, just short of the change; the next 0.2 s passes it. Had
  // the second tap started the change afresh, it would come only at 4.0 s and the last check would
  // fail.
  RunSeconds(2.8f);
  EXPECT_EQ(loads(), std::vector<std::string>({"MainScreen"})) << "the change takes 3.7 s";
  RunSeconds(0.2f);
  EXPECT_EQ(loads(), std::vector<std::string>({"MainScreen", "SelectionScreen"}));
}

TEST_F(MainMenuTest, with_music_and_effects_off_the_menu_is_silent) {
  // SetUp turned both settings on, but no frame has run yet, so the menu starts with them off.
  MyUtils::SetBool(MyConstants::KEY_SOUND, false);
  MyUtils::SetBool(MyConstants::SFX_KEY_SOUND, false);
  RunFrames(1);
  EXPECT_FALSE(sc_->_bgMusic->isPlaying());
  EXPECT_FALSE(sc_->_ambSiren->isPlaying());
}

TEST_F(ShellTest, beacons_with_delays_0_6_s_apart_alternate) {
  world_.BeginBatch();
  auto* red = MakeUi("Red")->AddComponent<Image>();
  red->gameObject()->AddComponent<AmulanceLight>()->delay = 0;
  auto* blue = MakeUi("Blue")->AddComponent<Image>();
  blue->gameObject()->AddComponent<AmulanceLight>()->delay = 0.6f;
  world_.EndBatch();
  // Red is in its dip, while blue is still waiting out its 0.6 s delay at full alpha. At 1.05 s
  // blue is 0.45 s past its delay and shows what red showed here.
  RunSeconds(0.45f);
  EXPECT_NEAR(red->color.a, 0.3f, 0.01f);
  EXPECT_EQ(blue->color.a, 1);
  RunSeconds(0.6f);  // 1.05 s
  EXPECT_NEAR(red->color.a, 1, 0.01f);
  EXPECT_NEAR(blue->color.a, 0.3f, 0.01f);
}
