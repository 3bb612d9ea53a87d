#pragma once
// A pressable part of the user interface. A click (press and release over
// it) calls its onClick bindings and listeners, only while it is
// interactable; its target graphic is tinted to show pressed and disabled.
#include <functional>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event_list.h"

class Graphic;

class Button : public Behaviour {
  VT_COMPONENT(Button, Behaviour)

  Button() = default;
  Button(const Button& other);
  static void Reflect(Reflector<Button>& r);

  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // none: the graphic on the button's own object
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  EventList onClick;

  // Calls from code, after the scene's bindings.
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void SetInteractable(bool on) { interactable = on; ApplyTint(); }
  // What a click does: nothing unless interactable and active.
  void Click();
  bool pressed() const { return pressed_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void ApplyTint();

  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};
