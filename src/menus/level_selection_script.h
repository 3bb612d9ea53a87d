#pragma once
// The level screen: nine level buttons, opened one by one by the stored
// progress.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

class Button;

class LevelSelectionScript : public Behaviour {
  VT_COMPONENT(LevelSelectionScript, Behaviour)

  std::vector<Button*> levelBtns;  // button i is level i + 1
  GameObject* LoadingScreen = nullptr;

  void Start() override;

  void LevelSelect(int num);
  void ChaneScene(std::string scene);
  void LevelsLockHandling();
  void CPAd();


  // The scene of a level, "" when the level cannot start (level 1 with no
  // patient chosen, or no such level), from the level table. Sets CHAR_NO
  // for a level played on a fixed patient (levels 2 to 4).
  static std::string SceneForLevel(int num);

  static void Reflect(Reflector<LevelSelectionScript>& r);

 private:
  bool changing_ = false;  // a scene change is under way
};
