#pragma once
// The input of one frame built from the events that came in: one pointer
// (the mouse, or the first finger: they are the same thing to the game), the
// fingers on the screen with their phases, and the keys. Edges (went down,
// went up) last exactly one frame; a press and a release that arrive in the
// same frame are seen in two frames, so no edge is ever missed.
#include <array>
#include <set>
#include <vector>

#include "platform/input/raw_input.h"
#include "platform/input/touch.h"

// What the pointer did this frame, for pointer events.
struct PointerFrame {
  bool present = false;   // a finger or mouse is on or over the screen
  bool down = false;      // pressed this frame
  bool held = false;      // pressed now
  bool up = false;        // lifted this frame
  bool canceled = false;  // taken away (focus lost) rather than lifted
  bool hovers = false;    // still over the screen after this frame (a mouse)
  Vec2 position, delta;
};

class InputState {
 public:
  // A new frame: last frame's edges are cleared and lifted fingers leave.
  void BeginFrame(float deltaTime);
  // Applies one event. False when it has to wait for the next frame because it
  // would undo an edge of this one; nothing changed then.
  bool Apply(const RawInput& event, bool multiTouch);
  // Every finger is taken away and every key let go (the app lost focus).
  void CancelAll();
  // After the last event of the frame: phases and deltas of moved fingers.
  void EndFrame();

  Vec2 mousePosition() const { return mousePosition_; }
  bool MouseButton(int button) const { return InRange(button) && buttons_[button].held; }
  bool MouseButtonDown(int button) const { return InRange(button) && buttons_[button].down; }
  bool MouseButtonUp(int button) const { return InRange(button) && buttons_[button].up; }
  const std::vector<Touch>& touches() const { return touches_; }
  bool Key(KeyCode key) const { return keys_.count(key) > 0; }
  bool KeyDown(KeyCode key) const { return keysDown_.count(key) > 0; }
  bool KeyUp(KeyCode key) const { return keysUp_.count(key) > 0; }
  const PointerFrame& pointer() const { return pointer_; }
  bool anyContactBegan() const;

 private:
  struct Contact {
    PointerSource source;
    int64_t id;
    Touch touch;
    Vec2 lastPosition;
    bool primary = false;
  };
  struct Button {
    bool held = false, down = false, up = false;
  };
  static bool InRange(int button) { return button >= 0 && button < 3; }
  Contact* Find(PointerSource source, int64_t id);
  int FreeFingerId() const;
  bool Press(const RawInput& e, bool multiTouch);
  bool Lift(const RawInput& e);
  void Move(const RawInput& e);
  void Refresh();

  std::vector<Contact> contacts_;
  std::vector<Touch> touches_;
  std::array<Button, 3> buttons_;
  std::set<KeyCode> keys_, keysDown_, keysUp_;
  Vec2 mousePosition_, lastMousePosition_;
  bool mouseOver_ = false;     // a mouse is over the window
  PointerSource primarySource_ = PointerSource::Mouse;
  float deltaTime_ = 0;
  PointerFrame pointer_;
};
