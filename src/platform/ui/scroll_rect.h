#pragma once
// A scrolling view (the tool box): dragging on it moves its content along the
// allowed axes, never further than the content's edges. The game switches it
// off while a tool is carried, so that the finger moves the tool instead.
#include "platform/engine/behaviour.h"

class RectTransform;

class ScrollRect : public Behaviour {
  VT_COMPONENT(ScrollRect, Behaviour)

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);
  static void Reflect(Reflector<ScrollRect>& r);

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // none: its own rectangle
  bool horizontal = true;
  bool vertical = true;

  // Moves the content by a distance in the content's parent's units, within bounds.
  void ScrollBy(Vec2 delta);
  bool dragging() const { return dragging_; }

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnDisable() override { dragging_ = false; }

 private:
  bool dragging_ = false;
};
