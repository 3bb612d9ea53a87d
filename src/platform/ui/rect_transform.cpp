/*
 * Derives a rectangle from the parent's rectangle, the anchors, the pivot and sizeDelta, and holds
 * the anchored position still while these change. That position is not stored but is the local
 * position minus AnchorReference, so Change must read it before the edit and write the local
 * position back afterwards. If the rectangle came out different, the old one is passed down to the
 * children, which do the same for theirs.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine/game_object.h"

VT_REGISTER(RectTransform)

RectTransform::RectTransform(const RectTransform& other)
    : Transform(other), anchorMin_(other.anchorMin_), anchorMax_(other.anchorMax_), pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_) {}

void RectTransform::Reflect(Reflector<RectTransform>& r) {
  r.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
}

Rect RectTransform::ParentRect() const {
  const auto* p = parent() ? GameObject::As<RectTransform>(parent()) : nullptr;
  // Without a RectTransform above, the empty rectangle makes the size plain sizeDelta and the
  // anchored position equal to the local one.
  return p ? p->rect() : Rect{};
}

// Anchors 0 and 1 in a parent 1000 wide with a sizeDelta of -40 give a width of 960.
Vec2 RectTransform::SizeIn(const Rect& parent) const {
  return {parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Vec2 RectTransform::AnchorReference(const Rect& parent) const {
  // The pivot picks a point between the anchors: 0.2 and 0.6 with pivot 0.5 give 0.4 of the
  // parent's width.
  const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return {parent.x + parent.width * ax, parent.y + parent.height * ay};
}

Rect RectTransform::rect() const {
  const Vec2 s = SizeIn(ParentRect());
  // The pivot is the local origin, so a width of 200 with pivot 0.25 starts at x = -50.
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchoredPosition() const { return localPosition().xy() - AnchorReference(ParentRect()); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
  const Vec2 ref = AnchorReference(ParentRect());
  SetLocalPosition({ref.x + p.x, ref.y + p.y, localPosition().z});
}

template <class F>
void RectTransform::Change(F&& change) {
  const Rect parent = ParentRect();
  const Vec2 anchored = localPosition().xy() - AnchorReference(parent);
  const Rect before = rect();
  change();
  Changed();
  const Vec2 ref = AnchorReference(parent);
  SetLocalPosition({ref.x + anchored.x, ref.y + anchored.y, localPosition().z});
  // Children depend on this rectangle alone, so an edit that leaves it equal stops here.
  if (!(rect() == before)) ChildrenFollow(before);
}

void RectTransform::SetAnchorMin(Vec2 a) { Change([&] { anchorMin_ = a; }); }
void RectTransform::SetAnchorMax(Vec2 a) { Change([&] { anchorMax_ = a; }); }
void RectTransform::SetPivot(Vec2 p) { Change([&] { pivot_ = p; }); }
void RectTransform::SetSizeDelta(Vec2 s) { Change([&] { sizeDelta_ = s; }); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Change([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::ChildrenFollow(const Rect& before) {
  // A child with a plain transform keeps its local position, and nothing below it is visited.
  for (Transform* child : children())
    if (auto* c = GameObject::As<RectTransform>(child)) c->ParentRectChanged(before);
}

void RectTransform::ParentRectChanged(const Rect& oldParent) {
  const Vec2 anchored = localPosition().xy() - AnchorReference(oldParent);
  const Vec2 oldSize = SizeIn(oldParent);
  // rect() would already use the parent's new rectangle, so the earlier one is rebuilt from
  // oldParent.
  const Rect before{-pivot_.x * oldSize.x, -pivot_.y * oldSize.y, oldSize.x, oldSize.y};
  const Vec2 ref = AnchorReference(ParentRect());
  SetLocalPosition({ref.x + anchored.x, ref.y + anchored.y, localPosition().z});
  // A child whose anchors coincide keeps its size, so the descent ends with it.
  if (!(rect() == before)) ChildrenFollow(before);
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  const Rect r = rect();
  const Affine2D m = LocalToWorld();
  corners[0] = m.Apply({r.xMin(), r.yMin(), 0});
  corners[1] = m.Apply({r.xMin(), r.yMax(), 0});
  corners[2] = m.Apply({r.xMax(), r.yMax(), 0});
  corners[3] = m.Apply({r.xMax(), r.yMin(), 0});
}
