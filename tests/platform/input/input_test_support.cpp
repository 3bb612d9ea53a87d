/*
 * Keeps one log of heard calls shared by all EventLog objects. Note appends to it, and HeardText
 * joins and empties it, so two reads in a row don't repeat a call. The fixture sets process-wide
 * settings and clears the log before each test, so nothing carries over.
 */
#include "input_test_support.h"

namespace input_test {

VT_REGISTER(EventLog)

std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

std::string HeardText() {
  std::string s;
  for (const std::string& h : Heard()) s += (s.empty() ? "" : " ") + h;
  Heard().clear();
  return s;
}

void EventLog::Note(const char* what, const PointerEventData& e) {
  last = e;
  Heard().push_back(name() + ":" + what);
  if (destroyOn == what) Destroy(gameObject());
}

GameObject* RectTargets::UiAt(Vec2 s) {
  ++asked;
  // Walks backwards so the last added element wins; edges count as inside, and inactive objects
  // are passed over.
  for (auto it = ui.rbegin(); it != ui.rend(); ++it)
    if (it->object->activeInHierarchy() && s.x >= it->min.x && s.x <= it->max.x && s.y >= it->min.y && s.y <= it->max.y)
      return it->object;
  return nullptr;
}

InputTest::InputTest() : input_(world_.Module<InputModule>()) {
  Log::SetEcho(false);
  Screen::SetSize(1920, 1080);
  Application::SetMultiTouchEnabled(true);
  Application::SetFocused(true);
  Heard().clear();
}

InputTest::~InputTest() { Application::SetMultiTouchEnabled(true); }

void InputTest::Frame(int frames) {
  for (int i = 0; i < frames; ++i) world_.Frame(1.0 / 60);
}

GameObject* InputTest::Logged(const std::string& name, Transform* parent) {
  GameObject* o = world_.CreateObject(name, parent);
  o->AddComponent<EventLog>();
  return o;
}

}  // namespace input_test
