#pragma once
// The world's input. Events are queued as they come, from the window (SDL) or
// from a play script, and become the frame's input in the Input phase; the
// pointer events they cause are dispatched in the Pointer phase. Losing focus
// pauses the game as a phone does: behaviours hear OnApplicationFocus(false)
// then OnApplicationPause(true), and the reverse when focus comes back.
#include <deque>
#include <memory>

#include "platform/engine/world.h"
#include "platform/input/input_state.h"
#include "platform/input/pointer_dispatch.h"
#include "platform/input/raw_input.h"

union SDL_Event;

class InputModule : public WorldModule {
 public:
  explicit InputModule(World& world);
  ~InputModule() override;

  // The pointer as a finger would move it (play scripts): screen pixels,
  // origin bottom-left, y up.
  void PointerDown(Vec2 screen);
  void PointerMove(Vec2 screen);
  void PointerUp();
  // A mouse (button 0 left, 1 right, 2 middle); moves without a button hover.
  void MouseDown(int button, Vec2 screen);
  void MouseUp(int button, Vec2 screen);
  void MouseMove(Vec2 screen);
  void MouseLeft();
  // Fingers of a touch screen, by the device's id for each.
  void FingerDown(int64_t finger, Vec2 screen);
  void FingerMove(int64_t finger, Vec2 screen);
  void FingerUp(int64_t finger, Vec2 screen);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  void FocusChanged(bool focused);
  void Queue(const RawInput& event) { queue_.push_back(event); }

  // Takes an SDL event that is input (pointer, finger, key, focus); false for
  // any other. Window pixels (origin top-left) become screen pixels (origin
  // bottom-left) scaled to Screen::width() x Screen::height().
  bool FromSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight);
  // For a window whose aspect matches the screen's.
  bool FromSdlEvent(const SDL_Event& event, int windowHeight);

  const InputState& state() const { return state_; }
  PointerDispatch& dispatch() { return *dispatch_; }
  size_t pending() const { return queue_.size(); }

  void OnPhase(FramePhase phase) override;
  void OnObjectDestroyed(GameObject* object) override;

 private:
  void ReadQueue();
  void DeliverFocus(bool focused);

  World& world_;
  InputState state_;
  std::deque<RawInput> queue_;
  std::unique_ptr<PointerDispatch> dispatch_;
  bool focused_ = true;
};
