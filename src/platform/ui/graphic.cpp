/*
 * Gives the visible parts of the interface their rectangle, their canvas and a hit test, and keeps
 * them in the render world while enabled. A hit test turns the screen point into world units
 * through the canvas's view, then into local units, where it is compared with the rectangle. The
 * inverse matrix and the rectangle stay in hitShape_ until the chain of transforms above differs.
 */
#include "platform/ui/graphic.h"

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/render_world.h"
#include "platform/ui/canvas.h"

VT_REGISTER(Graphic)

Graphic::Graphic(const Graphic& other)
    : Component(other), ColorTarget(other), DrawSource(other), color(other.color), raycastTarget(other.raycastTarget) {}

void Graphic::Reflect(Reflector<Graphic>& r) {
  r.Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Property("enabled", &Component::enabled, &Component::SetEnabled);
}

RectTransform* Graphic::rectTransform() const {
  Transform* t = transform();
  return t ? GameObject::As<RectTransform>(t) : nullptr;
}

LocalRect Graphic::localRect() const {
  if (const RectTransform* rt = rectTransform()) {
    const Rect r = rt->rect();
    return {r.xMin(), r.yMin(), r.xMax(), r.yMax()};
  }
  return {-50, -50, 50, 50};
}

Canvas* Graphic::canvas() const {
  // Starts at the graphic's own object, and the nearest canvas wins.
  for (const GameObject* o = gameObject(); o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

bool Graphic::ContainsScreenPoint(Vec2 screen) const {
  const Canvas* c = canvas();
  return ContainsScreenPoint(screen, c ? c->view() : MainView());
}

// Half is taken off the screen fraction because the view's position is its centre: pixel 480 of
// 1920 gives 0.25 - 0.5, a quarter of the view's width to the left.
bool Graphic::ContainsScreenPoint(Vec2 screen, const CameraView& view) const {
  // The view's orthographic projection ignores depth, so any plane will do.
  const Vec2 world{view.position.x + (screen.x / static_cast<float>(Screen::width()) - 0.5f) * view.width(),
                   view.position.y + (screen.y / static_cast<float>(Screen::height()) - 0.5f) * view.height()};
  const Transform* t = transform();
  HitShape& shape = hitShape_;
  // A chain deeper than TransformChain::kDepth is never kept, so the shape is then worked out on
  // every call.
  if (!shape.chain.Same(t)) {
    const Affine2D m = t->LocalToWorld();
    const float det = m.a * m.d - m.b * m.c;
    // A matrix with determinant 0 has no inverse. The result is kept too, so later tests fail at
    // once.
    shape.flat = det == 0;
    if (!shape.flat) shape.worldToLocal = m.Inverse();
    shape.rect = localRect();
    shape.chain.Take(t);
  }
  if (shape.flat) return false;
  const Vec3 local = shape.worldToLocal.Apply({world.x, world.y, 0});
  const LocalRect& r = shape.rect;
  return local.x >= r.x0 && local.x <= r.x1 && local.y >= r.y0 && local.y <= r.y1;
}

void Graphic::OnEnable() { gameObject()->world().Module<RenderWorld>().Add(this); }
void Graphic::OnDisable() {
  if (auto* r = gameObject()->world().FindModule<RenderWorld>()) r->Remove(this);
}
void Graphic::OnDestroy() { OnDisable(); }
