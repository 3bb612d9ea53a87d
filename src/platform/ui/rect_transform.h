#pragma once
// The transform of a user-interface object: a rectangle placed in its
// parent's rectangle by anchors (fractions of the parent), a pivot (the point
// of its own rectangle that sits at its position) and an anchored position
// (the pivot's offset from the anchors).
//
// The local position stays the one source of truth, so tweens and scene
// files that move the object keep working; the anchored position is read
// from it. When a parent's rectangle changes size (the window was resized),
// each child keeps its anchored position and moves with its anchors.
#include "platform/engine/transform.h"

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + 0.5f * width, y + 0.5f * height}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Transform {
  VT_COMPONENT(RectTransform, Transform)

  RectTransform() = default;
  RectTransform(const RectTransform& other);
  static void Reflect(Reflector<RectTransform>& r);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  // Each keeps the anchored position (the object moves with its anchors).
  void SetAnchorMin(Vec2 a);
  void SetAnchorMax(Vec2 a);
  void SetPivot(Vec2 p);
  void SetSizeDelta(Vec2 s);
  void SetAnchoredPosition(Vec2 p);
  // Anchors and pivot at one point, for pinning to a corner or an edge.
  void SetAnchors(Vec2 min, Vec2 max);

  // The rectangle in its own local units, relative to the pivot.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // The rectangle's corners in world space: lower left, upper left, upper right, lower right.
  void GetWorldCorners(Vec3 corners[4]) const;

 private:
  Rect ParentRect() const;
  Vec2 SizeIn(const Rect& parent) const;
  Vec2 AnchorReference(const Rect& parent) const;  // where the pivot sits at anchored position 0
  // Applies a change of anchors, pivot or size, keeping the anchored position.
  template <class F> void Change(F&& change);
  // The parent's rectangle was `oldParent` and is now different.
  void ParentRectChanged(const Rect& oldParent);
  void ChildrenFollow(const Rect& before);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};
