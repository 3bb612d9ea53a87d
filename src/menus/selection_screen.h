#pragma once
// The character screen: three patients, two of them locked until a rewarded
// video is watched. It also settles the sound for the menus.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

class SelectionScreen : public Behaviour {
  VT_COMPONENT(SelectionScreen, Behaviour)

  // In patient order; entries 1 and 2 carry their lock as their first child.
  std::vector<GameObject*> characters;
  GameObject* LoadingScreen = nullptr;
  GameObject* WatchToUnlockPopUpParent = nullptr;  // hidden at first
  GameObject* WatchToUnlockPopUp = nullptr;        // at scale 0 at first

  void Start() override;

  void SelectCharacter(int char_no);
  void WatchToUnlockPopUpCalled();
  void WatchButtonClicked();
  void RewardSuccesCalled();
  void RewardFailedCalled();
  void Close();
  void ChaneScene(std::string scene);
  void UnlockChar();

  Routine Close_Delay();

  static void Reflect(Reflector<SelectionScreen>& r);

 private:
  void HideLock(int index);
  bool changing_ = false;  // a scene change is under way
};
