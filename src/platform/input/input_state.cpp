/*
 * Turns a frame's raw events into phases, edges and positions that stay fixed until the next
 * frame. The caller runs BeginFrame, then Apply for each event, then EndFrame; an event refused by
 * Apply has to be offered again next frame. The contact list is the source for fingers and the
 * left mouse button, and Refresh rebuilds the public touches and the pointer from it. Button 0
 * follows the primary contact, while the other buttons and the keys keep their own held, down and
 * up state.
 */
#include "platform/input/input_state.h"

#include <algorithm>

namespace {
bool Over(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

InputState::Contact* InputState::Find(PointerSource source, int64_t id) {
  for (Contact& c : contacts_)
    if (c.source == source && c.id == id) return &c;
  return nullptr;
}

// Gives the lowest number no contact uses: with 0 and 2 taken it returns 1. A finger lifted this
// frame keeps its number until BeginFrame removes it.
int InputState::FreeFingerId() const {
  for (int id = 0;; ++id)
    if (std::none_of(contacts_.begin(), contacts_.end(), [id](const Contact& c) { return c.touch.fingerId == id; }))
      return id;
}

bool InputState::anyContactBegan() const {
  return std::any_of(contacts_.begin(), contacts_.end(), [](const Contact& c) { return c.touch.phase == TouchPhase::Began; });
}

void InputState::BeginFrame(float deltaTime) {
  // Must come before the phases are reset, or a lifted finger would turn Stationary and stay on
  // the screen.
  std::erase_if(contacts_, [](const Contact& c) { return Over(c.touch); });
  for (Contact& c : contacts_) {
    c.touch.phase = TouchPhase::Stationary;
    c.lastPosition = c.touch.position;
    c.touch.deltaPosition = {};
  }
  for (Button& b : buttons_) b.down = b.up = false;
  keysDown_.clear();
  keysUp_.clear();
  lastMousePosition_ = mousePosition_;
  deltaTime_ = deltaTime;
  Refresh();
}

bool InputState::Apply(const RawInput& e, bool multiTouch) {
  switch (e.kind) {
    case RawInput::Kind::Down:
      if (e.source == PointerSource::Mouse && e.id != 0) {
        // Unknown buttons count as handled; returning false would keep the event in the caller's
        // queue.
        if (!InRange(static_cast<int>(e.id))) return true;
        Button& b = buttons_[e.id];
        if (b.up) return false;
        if (!b.held) b.held = b.down = true;
        mousePosition_ = e.position;
        mouseOver_ = true;
        return true;
      }
      return Press(e, multiTouch);
    case RawInput::Kind::Up:
      if (e.source == PointerSource::Mouse && e.id != 0) {
        if (!InRange(static_cast<int>(e.id))) return true;
        Button& b = buttons_[e.id];
        if (b.down) return false;
        if (b.held) {
          b.held = false;
          b.up = true;
        }
        return true;
      }
      return Lift(e);
    case RawInput::Kind::Move:
      Move(e);
      return true;
    case RawInput::Kind::Leave:
      mouseOver_ = false;
      return true;
    case RawInput::Kind::KeyDown:
      if (keysUp_.count(e.key)) return false;
      // Only a key that was not yet held gives an edge, so repeated KeyDown events while it is
      // held add nothing.
      if (keys_.insert(e.key).second) keysDown_.insert(e.key);
      return true;
    case RawInput::Kind::KeyUp:
      if (keysDown_.count(e.key)) return false;
      // A release of a key that is not held gives no edge, such as the real release that follows
      // CancelAll.
      if (keys_.erase(e.key)) keysUp_.insert(e.key);
      return true;
    case RawInput::Kind::Focus:
      if (e.focused) return true;
      // A finger that touched down this frame is seen down before it is taken away.
      if (anyContactBegan()) return false;
      CancelAll();
      return true;
  }
  return true;
}

bool InputState::Press(const RawInput& e, bool multiTouch) {
  if (Contact* c = Find(e.source, e.id)) return !Over(c->touch);  // lifted this frame: wait; held: nothing new
  const bool anyDown = std::any_of(contacts_.begin(), contacts_.end(), [](const Contact& c) { return !Over(c.touch); });
  // The extra finger is dropped, not postponed: its later moves and lift find no contact and do
  // nothing.
  if (anyDown && !multiTouch) return true;  // only the first finger is followed
  // Primary is decided only at press time. If A is primary and lifts while B stays down, B does
  // not take over; the next new press does.
  const bool primary = std::none_of(contacts_.begin(), contacts_.end(),
                                    [](const Contact& c) { return c.primary && !Over(c.touch); });
  // Button 0 went up this frame, so a new primary press waits rather than show up and down
  // together.
  if (primary && buttons_[0].up) return false;

  if (primary)
    for (Contact& c : contacts_) c.primary = false;  // the one lifted this frame hands over next frame
  Contact c{e.source, e.id, {}, e.position, primary};
  c.touch.fingerId = FreeFingerId();
  c.touch.position = e.position;
  c.touch.phase = TouchPhase::Began;
  contacts_.push_back(c);
  if (primary) {
    buttons_[0].held = buttons_[0].down = true;
    mousePosition_ = e.position;
    primarySource_ = e.source;
  }
  if (e.source == PointerSource::Mouse) mouseOver_ = true;
  Refresh();
  return true;
}

bool InputState::Lift(const RawInput& e) {
  Contact* c = Find(e.source, e.id);
  if (!c || Over(c->touch)) return true;
  // Keeps a quick tap visible: press and lift in one batch give Began this frame and Ended in the
  // next.
  if (c->touch.phase == TouchPhase::Began) return false;
  // A lift without a position ends where the contact last was.
  if (e.hasPosition) c->touch.position = e.position;
  c->touch.phase = TouchPhase::Ended;
  if (c->primary) {
    buttons_[0].held = false;
    buttons_[0].up = true;
    mousePosition_ = c->touch.position;
  }
  Refresh();
  return true;
}

// Only positions change here; phases, deltas and the pointer catch up in EndFrame. A mouse moving
// while a finger is primary leaves mousePosition_ to that finger.
void InputState::Move(const RawInput& e) {
  if (e.source == PointerSource::Mouse) mouseOver_ = true;
  Contact* c = Find(e.source, e.id);
  if (c && !Over(c->touch)) {
    c->touch.position = e.position;
    if (c->primary) mousePosition_ = e.position;
  } else if (e.source == PointerSource::Mouse && !std::any_of(contacts_.begin(), contacts_.end(), [](const Contact& k) {
               return k.primary && !Over(k.touch);
             })) {
    mousePosition_ = e.position;  // a mouse moving with no button pressed
  }
}

void InputState::CancelAll() {
  for (Contact& c : contacts_) {
    if (Over(c.touch)) continue;
    c.touch.phase = TouchPhase::Canceled;
    if (c.primary) {
      buttons_[0].held = false;
      buttons_[0].up = true;
    }
  }
  // Starts at 1 because button 0 was let go with the primary contact above.
  for (size_t b = 1; b < buttons_.size(); ++b)
    if (buttons_[b].held) {
      buttons_[b].held = false;
      buttons_[b].up = true;
    }
  for (KeyCode k : keys_) keysUp_.insert(k);
  keys_.clear();
  Refresh();
}

void InputState::EndFrame() {
  for (Contact& c : contacts_) {
    // Deltas span the whole frame: (10,10) to (15,10) and back stays Stationary. A touch that just
    // began reports zero even if it moved, though the pointer's delta in Refresh does include that
    // move.
    c.touch.deltaPosition = c.touch.phase == TouchPhase::Began ? Vec2() : c.touch.position - c.lastPosition;
    if (c.touch.phase == TouchPhase::Stationary && c.touch.deltaPosition != Vec2()) c.touch.phase = TouchPhase::Moved;
  }
  Refresh();
}

void InputState::Refresh() {
  touches_.clear();
  for (Contact& c : contacts_) {
    c.touch.deltaTime = deltaTime_;
    touches_.push_back(c.touch);
  }
  pointer_ = {};
  // A lifted primary contact stays listed until the next BeginFrame, which is how up and canceled
  // reach pointer dispatch for one frame.
  auto primary = std::find_if(contacts_.begin(), contacts_.end(), [](const Contact& c) { return c.primary; });
  if (primary != contacts_.end()) {
    const Touch& t = primary->touch;
    pointer_.present = true;
    pointer_.down = t.phase == TouchPhase::Began;
    pointer_.held = !Over(t);
    pointer_.up = Over(t);
    pointer_.canceled = t.phase == TouchPhase::Canceled;
    pointer_.position = t.position;
    pointer_.delta = t.position - primary->lastPosition;
    // After a lift a finger no longer hovers, but a mouse does while it is over the window.
    pointer_.hovers = pointer_.held || (primarySource_ == PointerSource::Mouse && mouseOver_);
  } else if (mouseOver_) {
    pointer_.present = true;
    pointer_.hovers = true;
    pointer_.position = mousePosition_;
    pointer_.delta = mousePosition_ - lastMousePosition_;
  }
}
