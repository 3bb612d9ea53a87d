/*
 * Checks the two choices made on the selection screen: the patient, with the video offer that
 * unlocks one, and the level. Each choice has a fixture whose Build enters the scene, wires a
 * small copy of the screen and runs one frame so that the stored keys take effect. Keys therefore
 * have to be stored before Build, and calling Build again stands for a later visit. The table test
 * of scene names needs no world and works on the static CHAR_NO alone.
 */
#include "menus/level_selection_script.h"
#include "menus/selection_screen.h"
#include "platform/audio/audio_source.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/exit.h"
#include "shell/fade.h"
#include "shell/my_constants.h"
#include "shell/my_utils.h"
#include "shell/shell_test_support.h"
#include "shell/sound_controller.h"

using shell_test::ShellTest;

class CharacterScreen : public ShellTest {
 protected:
  // Builds the screen; call after setting the stored keys it reads.
  void Build() {
    EnterScene("SelectionScreen");
    world_.BeginBatch();
    screen_ = Make("Selection")->AddComponent<SelectionScreen>();
    for (int n = 1; n <= 3; ++n) {
      GameObject* entry = MakeUi("Character" + std::to_string(n));
      // The first character gets no lock, so locks_[0] belongs to character 2 and locks_[1] to
      // character 3.
      if (n > 1) locks_.push_back(MakeUi("Lock", entry));
      screen_->characters.push_back(entry);
    }
    screen_->WatchToUnlockPopUpParent = MakeUi("Offer");
    screen_->WatchToUnlockPopUp = MakeUi("Popup", screen_->WatchToUnlockPopUpParent);
    // The popup starts at scale zero, so a later scale of 1 shows that the offer has grown it.
    screen_->WatchToUnlockPopUp->transform()->SetLocalScale({0, 0, 0});
    screen_->WatchToUnlockPopUpParent->SetActive(false);
    world_.EndBatch();
    RunFrames(1);
  }
  SelectionScreen* screen_ = nullptr;
  std::vector<GameObject*> locks_;
};

TEST_F(CharacterScreen, a_fresh_install_shows_two_locks_and_an_unlock_lasts) {
  Build();
  EXPECT_TRUE(locks_[0]->activeSelf());
  EXPECT_TRUE(locks_[1]->activeSelf());

  screen_->SelectCharacter(3);
  screen_->WatchToUnlockPopUpCalled();
  RunSeconds(0.8f);
  EXPECT_NEAR(screen_->WatchToUnlockPopUp->transform()->localScale().x, 1, 1e-3f);
  screen_->RewardSuccesCalled();
  EXPECT_TRUE(MyUtils::GetBool(MyConstants::CHAR_3_UNLOCKED));
  EXPECT_FALSE(locks_[1]->activeSelf());
  // The offer closes with a delay: it is still up 0.45 s after the reward and gone at 0.55 s.
  RunSeconds(0.45f);
  EXPECT_TRUE(screen_->WatchToUnlockPopUpParent->activeSelf());
  RunSeconds(0.1f);
  EXPECT_FALSE(screen_->WatchToUnlockPopUpParent->activeSelf());

  // Build appends to locks_, so without this the indices 0 and 1 would still name the locks of the
  // first screen.
  locks_.clear();
  Build();  // the next visit, or the next run of the app
  EXPECT_TRUE(locks_[0]->activeSelf());
  EXPECT_FALSE(locks_[1]->activeSelf());
}

TEST_F(CharacterScreen, a_video_watched_with_patient_one_chosen_unlocks_nothing_but_closes) {
  Build();
  screen_->SelectCharacter(1);
  screen_->WatchToUnlockPopUpCalled();
  RunSeconds(0.8f);
  screen_->RewardSuccesCalled();
  // HasKey is stricter than reading the value, since a stored false would fail here too.
  EXPECT_FALSE(Store::HasKey(MyConstants::CHAR_2_UNLOCKED));
  EXPECT_FALSE(Store::HasKey(MyConstants::CHAR_3_UNLOCKED));
  EXPECT_TRUE(locks_[0]->activeSelf());
  RunSeconds(0.6f);
  EXPECT_FALSE(screen_->WatchToUnlockPopUpParent->activeSelf());
}

TEST_F(CharacterScreen, a_failed_video_leaves_the_offer_open) {
  Build();
  screen_->SelectCharacter(2);
  screen_->WatchToUnlockPopUpCalled();
  screen_->RewardFailedCalled();
  // A successful video closes the offer within 0.6 s, so after a whole second it is clear that a
  // failed one does not.
  RunSeconds(1);
  EXPECT_TRUE(screen_->WatchToUnlockPopUpParent->activeSelf());
  EXPECT_FALSE(Store::HasKey(MyConstants::CHAR_2_UNLOCKED));
}

TEST_F(CharacterScreen, the_screen_silences_the_siren_for_the_rest_of_the_run) {
  MyUtils::SetBool(MyConstants::KEY_SOUND, true);
  world_.BeginBatch();
  GameObject* player = Make("SoundController");
  auto* sc = player->AddComponent<SoundController>();
  sc->_ambSiren = Track("siren", 5, true, player);
  sc->_bgMusic = Track("bg", 5, true, player);
  world_.EndBatch();
  // The siren is started before the screen is built, so there is something to silence; the music
  // on the same object has to keep playing.
  sc->PlayAmbSiren();
  Build();
  EXPECT_EQ(sc->_ambSiren->volume, 0);
  EXPECT_TRUE(sc->_bgMusic->isPlaying());
}

class LevelScreen : public ShellTest {
 protected:
  void Build() {
    EnterScene("SelectionScreen");
    world_.BeginBatch();
    GameObject* cover = MakeUi("Cover");
    cover->AddComponent<Image>();
    cover->AddComponent<Fade>();
    levels_ = Make("Selection")->AddComponent<LevelSelectionScript>();
    for (int n = 1; n <= 9; ++n) {
      auto* b = MakeUi("Level" + std::to_string(n))->AddComponent<Button>();
      // Every button starts closed, so one that is open afterwards was opened by the script.
      b->interactable = false;
      levels_->levelBtns.push_back(b);
    }
    levels_->LoadingScreen = MakeUi("Loading");
    levels_->LoadingScreen->SetActive(false);
    world_.EndBatch();
    RunFrames(1);
  }
  // Gives the state of the buttons in level order, so one comparison covers the open levels and
  // the closed ones.
  std::vector<bool> Open() const {
    std::vector<bool> open;
    for (Button* b : levels_->levelBtns) open.push_back(b->interactable);
    return open;
  }
  LevelSelectionScript* levels_ = nullptr;
};

TEST_F(LevelScreen, the_stored_progress_opens_the_levels_up_to_it) {
  const struct {
    int stored;  // 0: absent
    // At least one level is open and at most nine: no stored value opens level 1, and a stored 10
    // opens the same nine as 9.
    int open;
  } cases[] = {{0, 1}, {1, 1}, {5, 5}, {9, 9}, {10, 9}};
  for (const auto& c : cases) {
    // The previous case left its value in the store, so it is removed to make the absent case
    // really absent.
    Store::DeleteKey(MyConstants::LevelsUnlocked);
    if (c.stored) MyUtils::SetInt(MyConstants::LevelsUnlocked, c.stored);
    Build();
    std::vector<bool> expected(9, false);
    for (int i = 0; i < c.open; ++i) expected[i] = true;
    EXPECT_EQ(Open(), expected) << "LevelsUnlocked " << c.stored;
  }
}

TEST(LevelScenes, follow_the_level_and_the_patient) {
  // Level 1 takes its scene from the patient already chosen and has none for patient 0. Levels 2
  // to 4 set the patient themselves, so level 2 entered with patient 3 leaves patient 1. Levels 5
  // to 9 keep the patient, and numbers outside 1 to 9 give an empty name and change nothing.
  const struct {
    int level, charBefore;
    const char* scene;
    int charAfter;
  } cases[] = {
      {1, 0, "", 0},          {1, 1, "Gameplay_1_Spidey", 1},  {1, 2, "Gameplay_1_Batty", 2},
      {1, 3, "Gameplay_1_Supey", 3}, {2, 3, "HeartSurgery_Spider", 1}, {3, 1, "HeartSurgery_Bat", 2},
      {4, 0, "HeartSurgery_Super", 3}, {5, 2, "Aorta", 2},        {6, 0, "ArmVeinBlockage", 0},
      {7, 0, "HeartVeinBlockage", 0}, {8, 0, "Repair", 0},       {9, 1, "Transplant", 1},
      {0, 2, "", 2},          {10, 2, "", 2},
  };
  for (const auto& c : cases) {
    // SceneForLevel can write CHAR_NO, so each row sets it anew, and the check of the patient has
    // to follow the call.
    MyConstants::CHAR_NO = c.charBefore;
    EXPECT_EQ(LevelSelectionScript::SceneForLevel(c.level), c.scene) << "level " << c.level;
    EXPECT_EQ(MyConstants::CHAR_NO, c.charAfter) << "level " << c.level;
  }
}

// With CHAR_NO at 0, level 1 has no scene to go to, so neither the loading screen nor the stop
// flag may change. The test does not set CHAR_NO itself and relies on it being 0 on entry.
TEST_F(LevelScreen, level_one_without_a_patient_does_nothing) {
  Build();
  Exit::stopAtLoading = false;
  levels_->LevelSelect(1);
  RunSeconds(1);
  EXPECT_FALSE(levels_->LoadingScreen->activeSelf());
  EXPECT_FALSE(Exit::stopAtLoading);
}

TEST_F(LevelScreen, a_level_missing_from_the_build_leaves_the_screen_usable_for_the_next_choice) {
  Build();
  // Level 3 sets the patient to 2 on the way to its scene. That patient stays chosen after the
  // change fails, which is why level 1 further down asks for Gameplay_1_Batty.
  levels_->LevelSelect(3);
  levels_->LevelSelect(5);  // a second press while the first change runs
  RunSeconds(1);
  EXPECT_TRUE(levels_->LoadingScreen->activeSelf());
  EXPECT_EQ(MyConstants::CHAR_NO, 2);
  RunSeconds(4);
  EXPECT_TRUE(Log::Contains("\"HeartSurgery_Bat\" is not in the build"));
  // The second press would have asked for Aorta, so its absence from the log shows that the press
  // was dropped rather than queued.
  EXPECT_FALSE(Log::Contains("\"Aorta\""));
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "SelectionScreen");
  EXPECT_FALSE(levels_->LoadingScreen->activeSelf());

  // Clearing the log makes sure that the last check sees only what the new choice reports.
  Log::ClearLines();
  levels_->LevelSelect(1);
  RunSeconds(5);
  EXPECT_TRUE(Log::Contains("\"Gameplay_1_Batty\" is not in the build"));
}
