#pragma once
// Small actions that a scene binds to its buttons and events without a
// behaviour of its own: write a label, retag or switch objects, count in the
// store, set the game clock's scale, change scene, log an analytics event.
// It also turns the device's back key and focus changes into event lists.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

class Text;

class SceneActions : public Behaviour {
  VT_COMPONENT(SceneActions, Behaviour)

  SceneActions() = default;
  SceneActions(const SceneActions& other) = default;
  static void Reflect(Reflector<SceneActions>& r);

  Text* label = nullptr;             // what SetText writes; none: the Text on this object
  std::vector<GameObject*> objects;  // what Show and Hide switch, by index
  EventList onBackKey;
  EventList onFocusLost;
  EventList onFocusGained;

  void SetText(std::string text);
  void SetTag(std::string tag);  // of this object
  void Show(int index);
  void Hide(int index);
  void AddToStore(std::string key);  // an integer key, counted up by one
  void SetTimeScale(float scale);
  void LoadScene(std::string scene);
  void LogEvent(std::string name);

  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  GameObject* ObjectAt(int index) const;
};
