/*
 * Answers the game's static input queries by finding the current world's input module on every
 * call and reading the frame state it holds, while the multi-touch switch is passed on to
 * Application.
 */
#include "platform/input/input.h"

#include "platform/engine/application.h"
#include "platform/input/input_module.h"

namespace {
// Before any input module exists nothing is pressed.
const InputState& State() {
  // Static because State() hands out a reference, which has to outlive the call.
  static const InputState nothing;
  World* world = World::CurrentOrNull();
  InputModule* input = world ? world->FindModule<InputModule>() : nullptr;
  return input ? input->state() : nothing;
}
}  // namespace

Vec3 Input::mousePosition() { return Vec3(State().mousePosition()); }
bool Input::GetMouseButtonDown(int button) { return State().MouseButtonDown(button); }
bool Input::GetMouseButton(int button) { return State().MouseButton(button); }
bool Input::GetMouseButtonUp(int button) { return State().MouseButtonUp(button); }

int Input::touchCount() { return static_cast<int>(State().touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = State().touches();
  // With two touches, 0 and 1 pass; -1 or 2 gets a touch already Ended, so it can't be taken for a
  // finger still down.
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Touch none;
    none.phase = TouchPhase::Ended;
    return none;
  }
  return touches[index];
}

bool Input::multiTouchEnabled() { return Application::multiTouchEnabled(); }
void Input::SetMultiTouchEnabled(bool on) { Application::SetMultiTouchEnabled(on); }

bool Input::GetKeyDown(KeyCode key) { return State().KeyDown(key); }
bool Input::GetKey(KeyCode key) { return State().Key(key); }
bool Input::GetKeyUp(KeyCode key) { return State().KeyUp(key); }
