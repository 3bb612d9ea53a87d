/*
 * Exercises the exit and pause dialogs and the pause panel of a procedure scene. Clicks are made
 * by calling the component methods directly, then frames are run and the time scale, panel scales,
 * active flags and scene name are read back. The dialogs share the time scale and the static flags
 * in Exit, so much of what is tested is the order in which one dialog stops or restarts the clock
 * while another is open.
 */
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"
#include "shell/exit.h"
#include "shell/my_constants.h"
#include "shell/panel_animation.h"
#include "shell/pause.h"
#include "shell/surgery_settings.h"
#include "shell_test_support.h"

using shell_test::ShellTest;

// Holds an exit dialog and a pause dialog side by side, both closed, so tests can open either one
// or stack them.
class Dialogs : public ShellTest {
 protected:
  void SetUp() override {
    // Objects and their references are put together inside one batch, so each dialog is fully
    // wired by EndBatch.
    world_.BeginBatch();
    GameObject* exitDialog = MakeUi("ExitDialog");
    exitParent_ = MakeUi("Parent", exitDialog);
    exitPanel_ = MakeUi("Panel", exitParent_);
    exitButton_ = MakeUi("ExitButton");
    exit_ = exitDialog->AddComponent<Exit>();
    exit_->exitPopupParent = exitParent_;
    exit_->popup = exitPanel_;
    exit_->exitButtonGO = exitButton_;

    GameObject* pauseDialog = MakeUi("PauseDialog");
    pauseParent_ = MakeUi("Parent", pauseDialog);
    pausePanel_ = MakeUi("Panel", pauseParent_);
    pause_ = pauseDialog->AddComponent<Pause>();
    pause_->pausePopupParent = pauseParent_;
    pause_->popup = pausePanel_;
    // Closed means scale zero under an inactive parent; the opening has to undo both.
    for (GameObject* panel : {exitPanel_, pausePanel_}) panel->transform()->SetLocalScale({0, 0, 0});
    exitParent_->SetActive(false);
    pauseParent_->SetActive(false);
    world_.EndBatch();
  }
  float ExitScale() const { return exitPanel_->transform()->localScale().x; }

  Exit* exit_ = nullptr;
  Pause* pause_ = nullptr;
  GameObject *exitParent_ = nullptr, *exitPanel_ = nullptr, *exitButton_ = nullptr;
  GameObject *pauseParent_ = nullptr, *pausePanel_ = nullptr;
};

// 175 frames are about 2.92 seconds, still inside the hold, and 12 more reach about 3.12, just
// past it.
TEST_F(Dialogs, the_back_key_is_held_back_for_three_seconds_and_the_exit_button_is_only_in_the_menu) {
  RunFrames(1);
  EXPECT_FALSE(exitButton_->activeSelf());
  RunSeconds(2.9f);
  EXPECT_TRUE(Exit::stopAtLoading);
  RunSeconds(0.2f);
  EXPECT_FALSE(Exit::stopAtLoading);
}

// The clock and the dialog are checked separately: time runs as soon as NoClick returns, but the
// parent is still active after 0.1 seconds and gone by 0.25.
TEST_F(Dialogs, no_in_the_menu_runs_the_clock_again_at_once_and_closes_after_a_moment) {
  RunSeconds(3.1f);
  exit_->ExitClicked();
  EXPECT_TRUE(exitParent_->activeSelf());
  RunSeconds(0.3f);
  EXPECT_EQ(Time::timeScale(), 0);
  // Time scale is zero here, so a pop driven by scaled time could not have reached 0.9.
  EXPECT_NEAR(ExitScale(), 0.9f, 1e-3f) << "the panel pops open on real time";

  exit_->NoClick();
  EXPECT_EQ(Time::timeScale(), 1);
  RunSeconds(0.1f);
  EXPECT_TRUE(exitParent_->activeSelf());
  RunSeconds(0.15f);
  EXPECT_FALSE(exitParent_->activeSelf());
  EXPECT_NEAR(ExitScale(), 0, 1e-3f);
}

// No frame runs between the two clicks. The half second that follows gives a late clock stop from
// the opening the chance to show up.
TEST_F(Dialogs, no_in_the_frame_the_dialog_opened_leaves_the_game_running) {
  RunSeconds(3.1f);
  exit_->ExitClicked();
  exit_->NoClick();
  RunSeconds(0.5f);
  EXPECT_EQ(Time::timeScale(), 1);
}

// Closing the exit dialog must not restart a clock that the pause dialog still needs stopped.
// ExitClicked is called directly, even though stopExitPopUp is set by then. This close ends
// between 0.4 and 0.55 seconds, and only ResumeClick sets time going again.
TEST_F(Dialogs, no_over_a_pause_dialog_keeps_the_game_paused_until_resume) {
  RunSeconds(3.1f);
  pause_->PauseClicked();
  EXPECT_TRUE(Exit::stopExitPopUp);
  RunSeconds(0.3f);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_NEAR(pausePanel_->transform()->localScale().x, 1, 1e-3f);

  exit_->ExitClicked();
  RunSeconds(0.3f);
  exit_->NoClick();
  EXPECT_EQ(Time::timeScale(), 0);
  RunSeconds(0.4f);
  EXPECT_TRUE(exitParent_->activeSelf());
  RunSeconds(0.15f);
  EXPECT_FALSE(exitParent_->activeSelf()) << "closed after half a second of real time";
  EXPECT_EQ(Time::timeScale(), 0);

  pause_->ResumeClick();
  EXPECT_FALSE(Exit::stopExitPopUp);
  EXPECT_EQ(Time::timeScale(), 1);
  RunSeconds(0.6f);
  EXPECT_FALSE(pauseParent_->activeSelf());
}

// Resumes after three frames, while the opening may still be under way, and then waits long enough
// for a leftover step to stop the clock.
TEST_F(Dialogs, a_resume_right_after_the_pause_is_not_undone_by_the_opening) {
  pause_->PauseClicked();
  RunSeconds(0.05f);
  pause_->ResumeClick();
  RunSeconds(0.5f);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(Dialogs, a_second_back_press_pops_the_open_dialog_again) {
  RunSeconds(3.1f);
  exit_->ExitClicked();
  RunSeconds(0.3f);
  // Spoils the scale by hand, so reaching 0.9 again proves the second click restarts the pop.
  exitPanel_->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  exit_->ExitClicked();
  RunSeconds(0.3f);
  EXPECT_NEAR(ExitScale(), 0.9f, 1e-3f);
  EXPECT_EQ(Time::timeScale(), 0);
}

// Uses a new dialog, made on the canvas of the scene just entered.
TEST_F(Dialogs, home_leaves_for_its_build_position_with_the_clock_running) {
  EnterScene("Level");
  world_.BeginBatch();
  auto* pause = MakeUi("PauseDialog")->AddComponent<Pause>();
  // Counts from zero in the build order set by the test support, where 1 is SelectionScreen.
  pause->selectionSceneIndex = 1;
  world_.EndBatch();
  // Cleared so that the true value seen later can only come from what follows.
  Exit::stopAtLoading = false;
  pause->PauseClicked();
  RunSeconds(0.3f);
  pause->Home();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(Exit::stopAtLoading);
  EXPECT_FALSE(Exit::stopExitPopUp);
  RunFrames(1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "SelectionScreen");
}

// Builds a panel with two scale tweens and the button component that toggles it.
class ProcedurePause : public ShellTest {
 protected:
  void SetUp() override {
    world_.BeginBatch();
    GameObject* panel = MakeUi("PausePanel");
    panel_ = panel->AddComponent<PanelAnimation>();
    for (const char* part : {"Board", "Menu"}) {
      auto* slide = MakeUi(part, panel)->AddComponent<TweenScale>();
      slide->from = {0, 0, 0};
      slide->to = {1, 1, 1};
      slide->duration = 0.2f;
      slide->ignoreTimeScale = true;
      // The tweens start switched off, so they wait for the panel to play them. They ignore the
      // time scale because the panel opens while the clock is stopped.
      slide->SetEnabled(false);
      panel_->popUps.push_back(slide);
    }
    settings_ = MakeUi("PauseButton")->AddComponent<SurgerySettings>();
    settings_->pausePopup = panel_;
    world_.EndBatch();
  }
  PanelAnimation* panel_ = nullptr;
  SurgerySettings* settings_ = nullptr;
};

// Starts from a slowed clock and a cleared running flag, so the first frame must actively repair
// both. After that no frames run: each toggle has to change clock, flags and tweens before it
// returns.
TEST_F(ProcedurePause, the_toggle_pauses_and_resumes_input_clock_and_panel) {
  Time::SetTimeScale(0.5f);
  MyConstants::IS_GAME_RUNNING = false;
  RunFrames(1);
  EXPECT_EQ(Time::timeScale(), 1) << "a procedure scene starts running";
  EXPECT_TRUE(MyConstants::IS_GAME_RUNNING);

  settings_->GameState();
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(MyConstants::IS_GAME_RUNNING);
  EXPECT_TRUE(Exit::stopExitPopUp);
  for (UiTween* part : panel_->popUps) EXPECT_TRUE(part->isOpen());
  panel_->AnimatePanel();  // already open: stays open
  for (UiTween* part : panel_->popUps) EXPECT_TRUE(part->isOpen());

  settings_->GameState();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(MyConstants::IS_GAME_RUNNING);
  EXPECT_FALSE(Exit::stopExitPopUp);
  for (UiTween* part : panel_->popUps) EXPECT_FALSE(part->isOpen());
}

// Pause comes first, so the menu button has a stopped clock and a blocked exit popup to put right.
// The loading screen must show at once, while the scene change gets half a second.
TEST_F(ProcedurePause, the_menu_button_loads_build_position_one_and_holds_the_back_key) {
  EnterScene("Level");
  world_.BeginBatch();
  GameObject* loading = MakeUi("Loading");
  loading->SetActive(false);
  auto* settings = MakeUi("PauseButton")->AddComponent<SurgerySettings>();
  settings->loadingScreen = loading;
  world_.EndBatch();
  RunFrames(1);
  settings->Pause();
  Exit::stopAtLoading = false;
  settings->MainMenu();
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(Exit::stopExitPopUp);
  EXPECT_TRUE(Exit::stopAtLoading);
  RunSeconds(0.5f);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "SelectionScreen");
}
