#include "platform/input/input_module.h"

#include <limits>
#include <set>
#include <utility>

#include "platform/engine/application.h"

namespace {
// The play script's finger: an id no touch screen hands out.
constexpr int64_t kScriptFinger = std::numeric_limits<int64_t>::min();

// What an event belongs to: a key, or one finger or mouse button.
std::pair<int, int64_t> ChannelOf(const RawInput& e) {
  switch (e.kind) {
    case RawInput::Kind::KeyDown:
    case RawInput::Kind::KeyUp: return {0, static_cast<int64_t>(e.key)};
    case RawInput::Kind::Focus: return {1, 0};
    default: return {e.source == PointerSource::Mouse ? 2 : 3, e.id};
  }
}

RawInput Pointer(RawInput::Kind kind, PointerSource source, int64_t id, Vec2 at) {
  RawInput e;
  e.kind = kind;
  e.source = source;
  e.id = id;
  e.position = at;
  return e;
}
}  // namespace

InputModule::InputModule(World& world) : world_(world), dispatch_(std::make_unique<PointerDispatch>()) {}
InputModule::~InputModule() = default;

void InputModule::PointerDown(Vec2 s) { Queue(Pointer(RawInput::Kind::Down, PointerSource::Finger, kScriptFinger, s)); }
void InputModule::PointerMove(Vec2 s) { Queue(Pointer(RawInput::Kind::Move, PointerSource::Finger, kScriptFinger, s)); }
void InputModule::PointerUp() {
  RawInput e = Pointer(RawInput::Kind::Up, PointerSource::Finger, kScriptFinger, {});
  e.hasPosition = false;
  Queue(e);
}

void InputModule::MouseDown(int button, Vec2 s) { Queue(Pointer(RawInput::Kind::Down, PointerSource::Mouse, button, s)); }
void InputModule::MouseUp(int button, Vec2 s) { Queue(Pointer(RawInput::Kind::Up, PointerSource::Mouse, button, s)); }
void InputModule::MouseMove(Vec2 s) { Queue(Pointer(RawInput::Kind::Move, PointerSource::Mouse, 0, s)); }
void InputModule::MouseLeft() { Queue(Pointer(RawInput::Kind::Leave, PointerSource::Mouse, 0, {})); }

void InputModule::FingerDown(int64_t f, Vec2 s) { Queue(Pointer(RawInput::Kind::Down, PointerSource::Finger, f, s)); }
void InputModule::FingerMove(int64_t f, Vec2 s) { Queue(Pointer(RawInput::Kind::Move, PointerSource::Finger, f, s)); }
void InputModule::FingerUp(int64_t f, Vec2 s) { Queue(Pointer(RawInput::Kind::Up, PointerSource::Finger, f, s)); }

void InputModule::KeyDown(KeyCode key) {
  RawInput e;
  e.kind = RawInput::Kind::KeyDown;
  e.key = key;
  Queue(e);
}

void InputModule::KeyUp(KeyCode key) {
  RawInput e;
  e.kind = RawInput::Kind::KeyUp;
  e.key = key;
  Queue(e);
}

void InputModule::FocusChanged(bool focused) {
  RawInput e;
  e.kind = RawInput::Kind::Focus;
  e.focused = focused;
  Queue(e);
}

void InputModule::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Input) {
    state_.BeginFrame(world_.clock().unscaledDeltaTime());
    ReadQueue();
  } else if (phase == FramePhase::Pointer) {
    dispatch_->Dispatch(state_.pointer());
  }
}

void InputModule::ReadQueue() {
  // An event that has to wait holds back the later events of the same finger,
  // button or key, so each keeps its order; the others go ahead. A focus
  // change touches everything, so it waits behind anything held back and
  // holds back everything after it.
  if (queue_.empty()) {  // most frames: nothing came, and a list to wait in would cost an allocation
    state_.EndFrame();
    return;
  }
  std::deque<RawInput> waiting;
  std::set<std::pair<int, int64_t>> held;
  bool holdAll = false;
  std::vector<bool> focusChanges;
  bool focused = focused_;
  for (const RawInput& e : queue_) {
    const auto channel = ChannelOf(e);
    const bool isFocus = e.kind == RawInput::Kind::Focus;
    if (holdAll || held.count(channel) || (isFocus && !waiting.empty())) {
      waiting.push_back(e);
      if (isFocus) holdAll = true;
      continue;
    }
    if (isFocus && e.focused == focused) continue;
    if (!state_.Apply(e, Application::multiTouchEnabled())) {
      waiting.push_back(e);
      held.insert(channel);
      if (isFocus) holdAll = true;
      continue;
    }
    if (isFocus) {
      focused = e.focused;
      focusChanges.push_back(focused);
    }
  }
  queue_.swap(waiting);
  state_.EndFrame();
  // Behaviours hear of focus once the frame's input is complete.
  for (bool f : focusChanges) DeliverFocus(f);
}

void InputModule::DeliverFocus(bool focused) {
  focused_ = focused;
  Application::SetFocused(focused);
  if (focused) {
    world_.SendApplicationPause(false);
    world_.SendApplicationFocus(true);
  } else {
    world_.SendApplicationFocus(false);
    world_.SendApplicationPause(true);
  }
}

void InputModule::OnObjectDestroyed(GameObject* object) { dispatch_->Forget(object); }
