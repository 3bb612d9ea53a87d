#pragma once
// A world with input for the input tests, a behaviour that writes down every
// pointer and application call it hears, and UI "elements" that are plain
// screen rectangles, so the pointer events can be checked apart from layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_module.h"
#include "platform/input/pointer_targets.h"

namespace input_test {

// "tool:down" ... in the order heard, shared by every EventLog.
std::vector<std::string>& Heard();
std::string HeardText();  // "a:down a:up", then cleared

class EventLog : public Behaviour {
  VT_COMPONENT(EventLog, Behaviour)
  PointerEventData last;
  // Set to destroy the object when it hears this event ("down", "mdown" ...).
  std::string destroyOn;

  void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
  void OnPointerEnter(const PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(const PointerEventData& e) override { Note("exit", e); }
  void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
  void OnDrag(const PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Note("end", e); }
  void OnMouseDown() override { Note("mdown"); }
  void OnMouseDrag() override { Note("mdrag"); }
  void OnMouseUp() override { Note("mup"); }
  void OnMouseUpAsButton() override { Note("mbutton"); }
  void OnMouseEnter() override { Note("menter"); }
  void OnMouseExit() override { Note("mexit"); }
  void OnApplicationFocus(bool f) override { Note(f ? "focus" : "unfocus"); }
  void OnApplicationPause(bool p) override { Note(p ? "pause" : "resume"); }

 private:
  void Note(const char* what, const PointerEventData& e = {});
};

// UI elements as screen rectangles, the last added on top; colliders are
// the scene's own.
class RectTargets : public PointerTargets {
 public:
  struct Element {
    GameObject* object;
    Vec2 min, max;
  };
  std::vector<Element> ui;
  int asked = 0;  // hit tests made
  GameObject* UiAt(Vec2 s) override;
  std::vector<GameObject*> CollidersAt(Vec2 s) override { return scene_->CollidersAt(s); }

 private:
  std::unique_ptr<PointerTargets> scene_ = PointerTargets::Scene();
};

class InputTest : public ::testing::Test {
 protected:
  InputTest();
  ~InputTest() override;

  void Frame(int frames = 1);
  GameObject* Logged(const std::string& name, Transform* parent = nullptr);

  World world_;
  InputModule& input_;
};

}  // namespace input_test
