/*
 * Moves a content rectangle along with a drag and holds it within the view. OnBeginDrag opens the
 * drag, and OnDrag ignores movement without it; each pixel delta is turned into world units, then
 * into units of the content's parent, and handed to ScrollBy. ScrollBy brings the view into the
 * same units, limits the delta on each axis and sets the local position.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

VT_REGISTER(ScrollRect)

ScrollRect::ScrollRect(const ScrollRect& o)
    : Behaviour(o), content(o.content), viewport(o.viewport), horizontal(o.horizontal), vertical(o.vertical) {}

void ScrollRect::Reflect(Reflector<ScrollRect>& r) {
  r.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical);
}

namespace {
// The range [lo, hi] an edge pair may move by so that the content covers the
// view (or, when smaller than the view, stays inside it).
void Allowed(float contentMin, float contentMax, float viewMin, float viewMax, float& lo, float& hi) {
  // Content from 0 to 300 in a view from 0 to 100 gives -200 and 0, so it may only move left.
  // Content from 0 to 50 gives 50 and 0, so it may move right until it touches the far edge.
  const float a = viewMax - contentMax, b = viewMin - contentMin;
  lo = std::min(a, b);
  hi = std::max(a, b);
}
}  // namespace

void ScrollRect::ScrollBy(Vec2 delta) {
  if (!content || !content->parent()) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  Transform* frame = content->parent();
  const RectTransform* view = viewport ? viewport : dynamic_cast<RectTransform*>(transform());
  // Both rectangles in the content's parent's units.
  const Rect c = content->rect();
  const Vec3 at = content->localPosition();
  const float cx0 = at.x + c.xMin(), cx1 = at.x + c.xMax(), cy0 = at.y + c.yMin(), cy1 = at.y + c.yMax();
  // With no view to measure, the content serves as its own, which leaves a range of 0 and no
  // movement.
  float vx0 = cx0, vx1 = cx1, vy0 = cy0, vy1 = cy1;
  if (view) {
    Vec3 corners[4];
    view->GetWorldCorners(corners);
    const Vec3 lo = frame->InverseTransformPoint(corners[0]), hi = frame->InverseTransformPoint(corners[2]);
    // Sorted because a mirrored scale can swap the two corners.
    vx0 = std::min(lo.x, hi.x);
    vx1 = std::max(lo.x, hi.x);
    vy0 = std::min(lo.y, hi.y);
    vy1 = std::max(lo.y, hi.y);
  }
  float lo = 0, hi = 0;
  Allowed(cx0, cx1, vx0, vx1, lo, hi);
  // The range is widened to include 0, so content already out of bounds does not jump. With 20 to
  // 50 allowed, a drag of -5 becomes 0 and one of 5 stays 5.
  delta.x = std::clamp(delta.x, std::min(lo, 0.0f), std::max(hi, 0.0f));
  Allowed(cy0, cy1, vy0, vy1, lo, hi);
  delta.y = std::clamp(delta.y, std::min(lo, 0.0f), std::max(hi, 0.0f));
  if (delta == Vec2()) return;
  content->SetLocalPosition({at.x + delta.x, at.y + delta.y, at.z});
}

void ScrollRect::OnBeginDrag(const PointerEventData&) { dragging_ = isActiveAndEnabled() && content; }

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled() || !content || !content->parent()) return;
  // Pixels to world units, then to the content's parent's units.
  const Canvas* canvas = nullptr;
  for (const GameObject* o = gameObject(); o && !canvas; o = o->parent()) canvas = o->GetComponent<Canvas>();
  const CameraView v = canvas ? canvas->view() : MainView();
  // Pixels are square in the view, so the height gives the factor for both axes: 10 units over
  // 1000 pixels make 0.01.
  const float worldPerPixel = v.height() / static_cast<float>(Screen::height());
  // Converted as a vector, since a drag distance must not pick up the parent's position.
  const Vec3 local = content->parent()->InverseTransformVector({e.delta.x * worldPerPixel, e.delta.y * worldPerPixel, 0});
  ScrollBy(local.xy());
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }
