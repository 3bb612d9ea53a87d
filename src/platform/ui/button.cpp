/*
 * Turns pointer events into clicks and tints the target graphic to match the button's state. The
 * handlers keep pressed_, ApplyTint picks the colour from it, and Click runs the bindings and then
 * the listeners. A copied button takes over the settings and bindings, but not the listeners or
 * the pressed state.
 */
#include "platform/ui/button.h"

#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"

VT_REGISTER(Button)

Button::Button(const Button& o)
    : Behaviour(o), interactable(o.interactable), targetGraphic(o.targetGraphic), normalColor(o.normalColor),
      pressedColor(o.pressedColor), disabledColor(o.disabledColor), onClick(o.onClick) {}

void Button::Reflect(Reflector<Button>& r) {
  r.Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("onClick", &Button::onClick)
      .Method("SetInteractable", &Button::SetInteractable)
      .Method("Click", &Button::Click);
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::ApplyTint() {
  if (!targetGraphic) return;
  // An inactive button gives the graphic its plain look back; otherwise disabled wins over
  // pressed.
  if (!isActiveAndEnabled()) targetGraphic->SetTint(Color::white());
  else targetGraphic->SetTint(!interactable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
  // A press does not outlast disabling, so the button comes back unpressed.
  pressed_ = false;
  if (targetGraphic) targetGraphic->SetTint(Color::white());
}

// The game switches interactable as a plain field; the tint follows each frame.
void Button::LateUpdate() { ApplyTint(); }

void Button::OnPointerDown(const PointerEventData&) {
  pressed_ = interactable;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerExit(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
  // Click can also be called by code or by its reflected name, so the check is made here and not
  // in the pointer handler.
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Invoke();
  // A listener may add or remove listeners.
  const std::vector<std::function<void()>> calls = listeners_;
  // Walks the copy: a listener added now waits for the next click, and one removed now is still
  // called.
  for (const auto& listener : calls) listener();
}
