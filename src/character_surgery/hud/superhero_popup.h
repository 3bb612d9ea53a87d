#pragma once
// The one popup a character level ends on, won or out of time: the screen
// dims, the panel springs open with the message, and its button leaves for
// sceneChange under the fade. The first message of a scene wins.
#include <string>

#include "platform/engine/engine.h"

class Image;
class Text;

class Superhero_Popup : public Behaviour {
  VT_COMPONENT(Superhero_Popup, Behaviour)

  static inline Singleton<Superhero_Popup, ClaimWhen::Awake> instance;

  Image* BG = nullptr;            // the dimming layer
  GameObject* popup = nullptr;    // the panel, at scale 0 at first
  Text* popupText = nullptr;      // the message
  std::string sceneChange;        // where the button leads
  bool popupShown = false;

  void Start() override;

  void ShowPopup(std::string txt);
  void SetSceneString(std::string scene);
  void Cancel();

  Routine Cancel_E();

  static void Reflect(Reflector<Superhero_Popup>& r);

 private:
  bool leaving_ = false;  // the button was pressed: one way out only
};
