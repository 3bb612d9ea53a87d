/*
 * Opens level buttons from the stored progress and turns a press into a scene change. LevelSelect
 * asks the level table for a scene name, and ChaneScene starts the shared menu sequence; the
 * changing_ flag holds off further presses until that sequence fails or the scene is replaced.
 */
#include "menus/level_selection_script.h"

#include "menus/menu_scene_change.h"

#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "shell/ad_requests.h"
#include "shell/exit.h"
#include "shell/level_table.h"
#include "shell/my_constants.h"
#include "shell/web_links.h"

VT_REGISTER(LevelSelectionScript)

void LevelSelectionScript::Reflect(Reflector<LevelSelectionScript>& r) {
  r.Field("levelBtns", &LevelSelectionScript::levelBtns)
      .Field("LoadingScreen", &LevelSelectionScript::LoadingScreen)
      .Method("LevelSelect", &LevelSelectionScript::LevelSelect)
      .Method("ChaneScene", &LevelSelectionScript::ChaneScene)
      .Method("LevelsLockHandling", &LevelSelectionScript::LevelsLockHandling)
      .Method("CPAd", &LevelSelectionScript::CPAd);
}

void LevelSelectionScript::Start() {
  AdRequests::ShowTopBanner();
  LevelsLockHandling();
}

void LevelSelectionScript::LevelsLockHandling() {
  // With nothing stored yet, progress counts as 1. Buttons are only ever switched on here, so a
  // locked one must start out non-interactable in the scene.
  const int unlocked = Store::GetInt(MyConstants::LevelsUnlocked, 1);
  for (int i = 0; i < static_cast<int>(levelBtns.size()); ++i)
    if (levelBtns[i] && LevelTable::Get().Unlocked(i + 1, unlocked)) levelBtns[i]->SetInteractable(true);
}

std::string LevelSelectionScript::SceneForLevel(int num) {
  return LevelTable::Get().SceneFor(num, MyConstants::CHAR_NO);
}

void LevelSelectionScript::LevelSelect(int num) {
  // Tested before the lookup, because SceneForLevel can change CHAR_NO and a late press must not
  // switch the patient of a change under way.
  if (changing_) return;
  const std::string scene = SceneForLevel(num);
  if (!scene.empty()) ChaneScene(scene);
}

void LevelSelectionScript::ChaneScene(std::string scene) {
  // One change at a time: a second press would load twice.
  if (changing_) return;
  changing_ = true;
  Exit::stopAtLoading = true;
  // The callback runs only when the load fails, and frees the buttons for another try.
  StartCoroutine(MenuSceneChange(LoadingScreen, scene, MenuSceneChangeVariant::LevelSelection(), [this] { changing_ = false; }));
}


void LevelSelectionScript::CPAd() { OpenWebLink(WebLinks::Get().promotion); }
