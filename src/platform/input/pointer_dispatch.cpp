/*
 * Turns the frame's pointer into callbacks on behaviours, along two tracks: UI elements and
 * colliders. Dispatch finds what lies under the pointer, or reuses the last result, then serves
 * the UI first and the colliders second. Each track remembers the object it is over and the object
 * it pressed, so enter and exit pair up and a release goes to whatever took the press. These are
 * raw pointers, so Forget has to be called for an object being torn down.
 */
#include "platform/input/pointer_dispatch.h"

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/input/input_state.h"
#include "platform/input/pointer_targets.h"

namespace {
// Calls f on every active and enabled behaviour of the object, stopping as
// soon as the object is destroyed (by one of those calls, too).
template <class F>
void Send(GameObject* object, F&& f) {
  // Null is accepted, so callers can pass an empty "left" or "under" without checking.
  if (!object || object->destroyed() || !object->activeInHierarchy()) return;
  for (Behaviour* b : object->GetComponents<Behaviour>()) {
    if (object->destroyed()) return;
    // Asked just before each call, since an earlier callback may have disabled this behaviour.
    if (b->isActiveAndEnabled()) f(*b);
  }
}
}  // namespace

PointerDispatch::PointerDispatch() : targets_(PointerTargets::Scene()) {}
PointerDispatch::~PointerDispatch() = default;

void PointerDispatch::SetTargets(std::unique_ptr<PointerTargets> targets) { targets_ = std::move(targets); }

void PointerDispatch::Forget(GameObject* object) {
  // Whatever goes (a whole scene, too) may have covered or been what lay under the pointer.
  hitValid_ = false;
  if (uiHit_ == object) uiHit_ = nullptr;
  if (colliderHit_ == object) colliderHit_ = nullptr;
  if (uiOver_ == object) uiOver_ = nullptr;
  if (uiPress_ == object) {
    uiPress_ = nullptr;
    dragging_ = false;
  }
  if (mouseOver_ == object) mouseOver_ = nullptr;
  if (mousePress_ == object) mousePress_ = nullptr;
}

PointerEventData PointerDispatch::EventData(const PointerFrame& p) const {
  PointerEventData e;
  e.position = p.position;
  e.delta = p.delta;
  // pressPosition_ means something only while a press is kept; otherwise the current position
  // stands in.
  e.pressPosition = uiPress_ ? pressPosition_ : p.position;
  e.pointerPress = uiPress_;
  e.dragging = dragging_;
  return e;
}

bool PointerDispatch::NeedsHitTest(const PointerFrame& p) const {
  // A resting pointer reuses its last hits, which spares the scene query on quiet frames.
  if (!hitValid_ || p.down || p.up || p.delta != Vec2() || p.position != hitPosition_) return true;
  // What was under it has been switched off meanwhile.
  for (GameObject* o : {uiHit_, colliderHit_})
    if (o && !o->activeInHierarchy()) return true;
  return false;
}

void PointerDispatch::Dispatch(const PointerFrame& p) {
  if (!p.present) {
    hitValid_ = false;
  } else if (NeedsHitTest(p)) {
    // Only the topmost element counts; what it covers is not touched.
    GameObject* top = targets_->UiAt(p.position);
    uiHit_ = top ? PointerHandlerFor(top) : nullptr;
    const auto colliders = targets_->CollidersAt(p.position);
    colliderHit_ = colliders.empty() ? nullptr : colliders.front();
    hitPosition_ = p.position;
    hitValid_ = true;
  }
  GameObject* uiUnder = p.present ? uiHit_ : nullptr;
  GameObject* colliderUnder = p.present ? colliderHit_ : nullptr;
  // Blocks only the collider's press; colliders still get enter and exit beneath the UI. An
  // element for which no handler is found leaves uiUnder null and lets the press through.
  const bool uiTakesPress = p.down && uiUnder;
  DispatchUi(p, uiUnder);
  DispatchColliders(p, colliderUnder, !uiTakesPress);

  // A handler may have torn an object down at once; it must not be kept.
  for (GameObject** kept : {&uiOver_, &uiPress_, &mouseOver_, &mousePress_, &uiHit_, &colliderHit_})
    if (*kept && (*kept)->destroyed()) Forget(*kept);
}

void PointerDispatch::DispatchUi(const PointerFrame& p, GameObject* under) {
  if (under != uiOver_) {
    GameObject* left = uiOver_;
    // Stored before the callbacks run, so a Forget during one of them clears the new value and
    // nothing writes it back.
    uiOver_ = under;
    Send(left, [&](Behaviour& b) { b.OnPointerExit(EventData(p)); });
    Send(under, [&](Behaviour& b) { b.OnPointerEnter(EventData(p)); });
  }

  if (p.down && under) {
    uiPress_ = under;
    pressPosition_ = p.position;
    dragging_ = false;
    Send(under, [&](Behaviour& b) { b.OnPointerDown(EventData(p)); });
  } else if (p.held && uiPress_ && p.delta != Vec2()) {
    GameObject* pressed = uiPress_;
    // Once past the threshold, dragging lasts until release, even if the pointer returns to its
    // start. The crossing frame sends both OnBeginDrag and OnDrag.
    if (!dragging_ && Vec2::Distance(p.position, pressPosition_) > kDragThreshold) {
      dragging_ = true;
      Send(pressed, [&](Behaviour& b) { b.OnBeginDrag(EventData(p)); });
    }
    // OnBeginDrag may have destroyed the object, in which case Forget has cleared uiPress_.
    if (dragging_ && uiPress_ == pressed) Send(pressed, [&](Behaviour& b) { b.OnDrag(EventData(p)); });
  }

  if (p.up && uiPress_) {
    GameObject* pressed = uiPress_;
    const bool wasDragging = dragging_;
    // Taken before the press is cleared, so the release callbacks still see pointerPress,
    // pressPosition and dragging.
    const PointerEventData e = EventData(p);
    uiPress_ = nullptr;
    dragging_ = false;
    Send(pressed, [&](Behaviour& b) { b.OnPointerUp(e); });
    // A drag does not rule out a click: released over the same element, it gets OnPointerUp,
    // OnPointerClick and then OnEndDrag.
    if (!p.canceled && under == pressed) Send(pressed, [&](Behaviour& b) { b.OnPointerClick(e); });
    if (wasDragging) Send(pressed, [&](Behaviour& b) { b.OnEndDrag(e); });
  }

  // A lifted finger leaves the element at once, whereas a mouse still over the window stays on it.
  if (!p.hovers && uiOver_) {
    GameObject* left = uiOver_;
    uiOver_ = nullptr;
    Send(left, [&](Behaviour& b) { b.OnPointerExit(EventData(p)); });
  }
}

void PointerDispatch::DispatchColliders(const PointerFrame& p, GameObject* under, bool mayPress) {
  if (under != mouseOver_) {
    GameObject* left = mouseOver_;
    mouseOver_ = under;
    Send(left, [](Behaviour& b) { b.OnMouseExit(); });
    Send(under, [](Behaviour& b) { b.OnMouseEnter(); });
  }

  if (p.down) {
    if (mayPress && under) {
      mousePress_ = under;
      Send(under, [](Behaviour& b) { b.OnMouseDown(); });
    }
  } else if (p.held && mousePress_) {
    // Unlike OnDrag, this is sent on every held frame after the press, whether or not the pointer
    // moved.
    Send(mousePress_, [](Behaviour& b) { b.OnMouseDrag(); });
  }

  if (p.up && mousePress_) {
    GameObject* pressed = mousePress_;
    mousePress_ = nullptr;
    Send(pressed, [](Behaviour& b) { b.OnMouseUp(); });
    // Press on A and release over B gives A only OnMouseUp; a canceled press ends that way too.
    if (!p.canceled && under == pressed) Send(pressed, [](Behaviour& b) { b.OnMouseUpAsButton(); });
  }

  if (!p.hovers && mouseOver_) {
    GameObject* left = mouseOver_;
    mouseOver_ = nullptr;
    Send(left, [](Behaviour& b) { b.OnMouseExit(); });
  }
}
