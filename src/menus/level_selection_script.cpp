#include "menus/level_selection_script.h"

#include "menus/menu_scene_change.h"

#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "shell/ad_requests.h"
#include "shell/exit.h"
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
  const int unlocked = Store::GetInt(MyConstants::LevelsUnlocked, 1);
  for (int i = 0; i < static_cast<int>(levelBtns.size()); ++i)
    if (levelBtns[i] && i < unlocked) levelBtns[i]->SetInteractable(true);
}

std::string LevelSelectionScript::SceneForLevel(int num) {
  switch (num) {
    case 1:
      switch (MyConstants::CHAR_NO) {
        case 1: return "Gameplay_1_Spidey";
        case 2: return "Gameplay_1_Batty";
        case 3: return "Gameplay_1_Supey";
        default: return "";
      }
    case 2: MyConstants::CHAR_NO = 1; return "HeartSurgery_Spider";
    case 3: MyConstants::CHAR_NO = 2; return "HeartSurgery_Bat";
    case 4: MyConstants::CHAR_NO = 3; return "HeartSurgery_Super";
    case 5: return "Aorta";
    case 6: return "ArmVeinBlockage";
    case 7: return "HeartVeinBlockage";
    case 8: return "Repair";
    case 9: return "Transplant";
    default: return "";
  }
}

void LevelSelectionScript::LevelSelect(int num) {
  if (changing_) return;
  const std::string scene = SceneForLevel(num);
  if (!scene.empty()) ChaneScene(scene);
}

void LevelSelectionScript::ChaneScene(std::string scene) {
  // One change at a time: a second press would load twice.
  if (changing_) return;
  changing_ = true;
  Exit::stopAtLoading = true;
  StartCoroutine(MenuSceneChange(LoadingScreen, scene, MenuSceneChangeVariant::LevelSelection(), [this] { changing_ = false; }));
}


void LevelSelectionScript::CPAd() { OpenWebLink(WebLinks::Get().promotion); }
