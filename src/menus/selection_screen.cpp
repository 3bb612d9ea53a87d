/*
 * Runs the character screen's buttons and its rewarded unlocks. Choosing a patient stores a number
 * in MyConstants::CHAR_NO, and the reward callback later reads it to decide which unlock to save,
 * so SelectCharacter has to run before the video is offered. Saved unlocks are applied in Start,
 * and a new one on the spot. Leaving goes through a guarded scene change.
 */
#include "menus/selection_screen.h"

#include "menus/menu_scene_change.h"

#include "platform/tween/tween.h"
#include "shell/ad_requests.h"
#include "shell/exit.h"
#include "shell/my_constants.h"
#include "shell/my_utils.h"
#include "shell/sound_controller.h"
#include "shell/sound_controller_amb.h"

VT_REGISTER(SelectionScreen)

void SelectionScreen::Reflect(Reflector<SelectionScreen>& r) {
  r.Field("characters", &SelectionScreen::characters)
      .Field("LoadingScreen", &SelectionScreen::LoadingScreen)
      .Field("WatchToUnlockPopUpParent", &SelectionScreen::WatchToUnlockPopUpParent)
      .Field("WatchToUnlockPopUp", &SelectionScreen::WatchToUnlockPopUp)
      .Method("SelectCharacter", &SelectionScreen::SelectCharacter)
      .Method("WatchToUnlockPopUpCalled", &SelectionScreen::WatchToUnlockPopUpCalled)
      .Method("WatchButtonClicked", &SelectionScreen::WatchButtonClicked)
      .Method("RewardSuccesCalled", &SelectionScreen::RewardSuccesCalled)
      .Method("RewardFailedCalled", &SelectionScreen::RewardFailedCalled)
      .Method("Close", &SelectionScreen::Close)
      .Method("ChaneScene", &SelectionScreen::ChaneScene)
      .Method("UnlockChar", &SelectionScreen::UnlockChar)
      .Routine("Close_Delay", &SelectionScreen::Close_Delay);
}

void SelectionScreen::Start() {
  UnlockChar();
  if (SoundController* sc = SoundController::_SC) {
    sc->PlayBgMusic();
    sc->StopAmbSiren();
  }
  AdRequests::ShowTopBanner();
  if (SoundController_Amb* amb = SoundController_Amb::_SC) {
    amb->StopBgMusic();
    amb->StopMainMenuMusic();
  }
}

// Takes a list index, not a patient number: patient 2 is entry 1. Short lists, null entries and
// entries without children are passed over, but the index must not be negative.
void SelectionScreen::HideLock(int index) {
  if (index >= static_cast<int>(characters.size()) || !characters[index]) return;
  Transform* entry = characters[index]->transform();
  if (entry->childCount() > 0) entry->GetChild(0)->gameObject()->SetActive(false);
}

// Hides locks and never shows one, so the scene has to start with them visible.
void SelectionScreen::UnlockChar() {
  if (MyUtils::GetBool(MyConstants::CHAR_2_UNLOCKED)) HideLock(1);
  if (MyUtils::GetBool(MyConstants::CHAR_3_UNLOCKED)) HideLock(2);
}

void SelectionScreen::SelectCharacter(int char_no) { MyConstants::CHAR_NO = char_no; }

void SelectionScreen::WatchToUnlockPopUpCalled() {
  if (WatchToUnlockPopUpParent) WatchToUnlockPopUpParent->SetActive(true);
  if (WatchToUnlockPopUp) Tween::Scale(WatchToUnlockPopUp, {1, 1, 1}, 0.7f).Ease(Ease::OutBack);
}

void SelectionScreen::WatchButtonClicked() {
  if (!AdRequests::HaveFacade()) return;
  // Nothing is unlocked here; the outcome arrives later through one of the two callbacks.
  AdRequests::ShowRewarded([this] { RewardSuccesCalled(); }, [this] { RewardFailedCalled(); });
}

void SelectionScreen::RewardSuccesCalled() {
  // Patients 2 and 3 have an unlock to save; for another number nothing is stored and the pop-up
  // just closes.
  if (MyConstants::CHAR_NO == 2) {
    MyUtils::SetBool(MyConstants::CHAR_2_UNLOCKED, true);
    HideLock(1);
  } else if (MyConstants::CHAR_NO == 3) {
    MyUtils::SetBool(MyConstants::CHAR_3_UNLOCKED, true);
    HideLock(2);
  }
  Close();
}

void SelectionScreen::RewardFailedCalled() { Log::Info("RewardFailedCalled"); }

void SelectionScreen::Close() {
  if (WatchToUnlockPopUp) Tween::Scale(WatchToUnlockPopUp, {0, 0, 0}, 0.7f).Ease(Ease::InBack);
  // The hiding waits in a routine so that the shrinking can be seen first.
  StartCoroutine(Close_Delay());
}

Routine SelectionScreen::Close_Delay() {
  co_await WaitForSeconds(0.5f);
  if (WatchToUnlockPopUpParent) WatchToUnlockPopUpParent->SetActive(false);
}

void SelectionScreen::ChaneScene(std::string scene) {
  // One change at a time: a second press would load twice.
  if (changing_) return;
  // Set before the routine starts and cleared by the callback handed to it, so presses in between
  // are ignored.
  changing_ = true;
  Exit::stopAtLoading = true;
  StartCoroutine(MenuSceneChange(LoadingScreen, scene, MenuSceneChangeVariant::CharacterSelection(), [this] { changing_ = false; }));
}

