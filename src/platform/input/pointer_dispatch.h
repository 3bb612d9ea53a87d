#pragma once
// Pointer events, once a frame after the physics steps: UI elements first,
// then colliders, which only get a press that no UI element took.
//
// UI: the element under the pointer gets OnPointerDown; on release the pressed
// element gets OnPointerUp, and OnPointerClick when the pointer is still over
// it. Once the pointer has moved more than the drag threshold from where it
// was pressed the pressed element gets OnBeginDrag, then OnDrag each frame the
// pointer moves, and OnEndDrag after OnPointerUp. OnPointerEnter and
// OnPointerExit follow the element under the pointer.
//
// Colliders: OnMouseDown on the topmost one, OnMouseDrag each later frame the
// pointer is held, OnMouseUp on release and OnMouseUpAsButton when released
// over it; OnMouseEnter and OnMouseExit as the pointer crosses them (a mouse
// also while no button is pressed; a finger leaves when it lifts).
//
// The scene under the pointer is tested again only when the pointer moves,
// goes down or up, or when an object goes away or what it was over is switched off.
//
// Only active and enabled behaviours hear anything, and an object destroyed
// meanwhile hears nothing more.
#include <memory>

#include "platform/engine/pointer_event.h"

class GameObject;
class PointerTargets;
struct PointerFrame;

class PointerDispatch {
 public:
  static constexpr float kDragThreshold = 10;  // screen pixels

  PointerDispatch();
  ~PointerDispatch();

  void Dispatch(const PointerFrame& pointer);
  // The object is going away: no event may reach it any more.
  void Forget(GameObject* object);
  void SetTargets(std::unique_ptr<PointerTargets> targets);

  GameObject* pressedElement() const { return uiPress_; }
  GameObject* pressedCollider() const { return mousePress_; }
  bool dragging() const { return dragging_; }

 private:
  void DispatchUi(const PointerFrame& p, GameObject* under);
  void DispatchColliders(const PointerFrame& p, GameObject* under, bool mayPress);
  PointerEventData EventData(const PointerFrame& p) const;
  bool NeedsHitTest(const PointerFrame& p) const;

  std::unique_ptr<PointerTargets> targets_;
  GameObject* uiOver_ = nullptr;
  GameObject* uiPress_ = nullptr;
  bool dragging_ = false;
  Vec2 pressPosition_;
  GameObject* mouseOver_ = nullptr;
  GameObject* mousePress_ = nullptr;
  // What lay under the pointer when it last moved, went down or went up: a
  // pointer standing still over a still scene is not tested again.
  bool hitValid_ = false;
  Vec2 hitPosition_;
  GameObject* uiHit_ = nullptr;
  GameObject* colliderHit_ = nullptr;
};
