/*
 * Carries out small scene actions that event lists call through the names bound in Reflect. Text,
 * tag and visibility changes act on this object or on what label and objects point to, while the
 * others pass straight on to the store, the clock, the scene manager or analytics. Control also
 * runs the other way: an Escape press seen in Update, or a focus change, invokes one of the event
 * lists.
 */
#include "automation/scene_actions.h"

#include "platform/input/input.h"
#include "platform/sdk/sdk.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"

VT_REGISTER(SceneActions)

void SceneActions::Reflect(Reflector<SceneActions>& r) {
  r.Field("label", &SceneActions::label)
      .Field("objects", &SceneActions::objects)
      .Field("onBackKey", &SceneActions::onBackKey)
      .Field("onFocusLost", &SceneActions::onFocusLost)
      .Field("onFocusGained", &SceneActions::onFocusGained)
      .Method("SetText", &SceneActions::SetText)
      .Method("SetTag", &SceneActions::SetTag)
      .Method("Show", &SceneActions::Show)
      .Method("Hide", &SceneActions::Hide)
      .Method("AddToStore", &SceneActions::AddToStore)
      .Method("SetTimeScale", &SceneActions::SetTimeScale)
      .Method("LoadScene", &SceneActions::LoadScene)
      .Method("LogEvent", &SceneActions::LogEvent);
}

void SceneActions::SetText(std::string text) {
  // label wins when it is set; otherwise the Text is looked up on each call. With neither, the
  // call logs an error and changes nothing.
  Text* target = label ? label : GetComponent<Text>();
  if (!target) {
    Log::Error("SceneActions.SetText: \"" + gameObject()->name() + "\" has no label");
    return;
  }
  target->text = std::move(text);
}

void SceneActions::SetTag(std::string tag) { gameObject()->SetTag(std::move(tag)); }

GameObject* SceneActions::ObjectAt(int index) const {
  // The range is checked before the element is read: with two objects, 0 and 1 pass, while -1 and
  // 2 are logged and give null. An empty entry counts as missing too, and Show and Hide then do
  // nothing.
  if (index >= 0 && index < static_cast<int>(objects.size()) && objects[index]) return objects[index];
  Log::Error("SceneActions on \"" + gameObject()->name() + "\": no object " + std::to_string(index));
  return nullptr;
}

void SceneActions::Show(int index) {
  if (GameObject* o = ObjectAt(index)) o->SetActive(true);
}

void SceneActions::Hide(int index) {
  if (GameObject* o = ObjectAt(index)) o->SetActive(false);
}

// A key not stored yet reads as 0, so the first call writes 1.
void SceneActions::AddToStore(std::string key) { Store::SetInt(key, Store::GetInt(key, 0) + 1); }

void SceneActions::SetTimeScale(float scale) { Time::SetTimeScale(scale); }

void SceneActions::LoadScene(std::string scene) { SceneManager::LoadScene(scene); }

void SceneActions::LogEvent(std::string name) { Sdk::Analytics().LogEvent(name); }

void SceneActions::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) onBackKey.Invoke();
}

void SceneActions::OnApplicationFocus(bool focused) { (focused ? onFocusGained : onFocusLost).Invoke(); }
