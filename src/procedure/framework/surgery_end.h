#pragma once
// The result panel that ends every procedure level: "s" when the last step is
// done, anything else (the clock or the heart rate ran out) is a failure. It
// freezes the procedure, unlocks the next level on success and slides in the
// greeting, the three figures and the stamp. The next button leads back to
// the selection screens.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

class Text;

class SurgeryEnd : public Behaviour {
  VT_COMPONENT(SurgeryEnd, Behaviour)

  static inline Singleton<SurgeryEnd, ClaimWhen::Awake> _instance;

  GameObject* BG = nullptr;        // the dimming background (an image)
  GameObject* popup = nullptr;     // the panel, off-screen until the end
  GameObject* opStatus = nullptr;  // child 0: success stamp, child 1: failure stamp
  Text* greetingText = nullptr;
  std::vector<Text*> textItems;    // heart rate left, time used, mistakes
  int levelNumber = 5;
  bool gameEnd = false;

  void Start() override;

  void GameplayEnd(std::string status);
  void NextButton();

  Routine GameplayEnd_E(std::string status);
  Routine ChangeScene();

  static void Reflect(Reflector<SurgeryEnd>& r);

 private:
  bool shownSuccess_ = false;  // the result on screen is a success
  bool leaving_ = false;       // the next button was pressed
};
