/*
 * Fits a root canvas to what its camera sees and registers the canvas with the render and
 * interface modules while it is enabled. Refresh takes the view, gets a size in canvas units from
 * SizeFor, and writes scale, pivot, position and size to the RectTransform only where they differ.
 * A refresh that wrote nothing stores its inputs in settled_, and later calls that find the same
 * inputs return early. Enabling and disabling both drop that record, so the next refresh looks at
 * everything again.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/render/render_world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"

VT_REGISTER(Canvas)

Canvas::Canvas(const Canvas& o)
    : Component(o), DrawSource(o), sortingOrder(o.sortingOrder), referenceResolution(o.referenceResolution),
      planeDistance(o.planeDistance), worldCamera(o.worldCamera), minWidth(o.minWidth), overrideSorting(o.overrideSorting) {}

void Canvas::Reflect(Reflector<Canvas>& r) {
  r.Field("sortingOrder", &Canvas::sortingOrder)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("minWidth", &Canvas::minWidth)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Method("Refresh", static_cast<void (Canvas::*)()>(&Canvas::Refresh));
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // The walk does not stop at the first canvas found: each one higher up replaces it, so the
  // outermost wins.
  for (const GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

CameraView Canvas::view() const {
  if (worldCamera) return worldCamera->view();
  return MainView();
}

Vec2 Canvas::SizeFor(float aspect) const {
  const float height = referenceResolution.y > 0 ? referenceResolution.y : 1080.0f;
  // Width decides here and the height grows to keep the aspect. With minWidth 1920 and height
  // 1080, a 4:3 screen would be 1440 wide, so the size becomes 1920 x 1440.
  if (aspect > 0 && minWidth > height * aspect) return {minWidth, minWidth / aspect};
  return {height * aspect, height};
}

float Canvas::worldUnitsPerCanvasUnit() const {
  const CameraView v = view();
  return v.height() / SizeFor(v.aspect).y;
}

float Canvas::scaleFactor() const {
  // At least 1 in the divisor, so a window of zero height does not divide by zero.
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
  return static_cast<float>(Screen::height()) / SizeFor(aspect).y;
}

void Canvas::Settled::Take(const CameraView& v, const Camera* c, float h, float plane, const Transform* t) {
  view = v;
  camera = c;
  transformChanges = Transform::changes();
  height = h;
  planeDistance = plane;
  chain.Take(t);
  valid = chain.valid();
}

// The camera itself is not compared, only the view's values: another camera with an equal view
// gives an equal layout. Refresh then stores the new camera.
bool Canvas::Settled::Same(const CameraView& v, float h, float plane, const Transform* t) const {
  if (!valid || height != h || planeDistance != plane) return false;
  if (!(view.position == v.position) || view.orthographicSize != v.orthographicSize || view.aspect != v.aspect) return false;
  return chain.Same(t);
}

bool Canvas::Refresh(const MainCamera* main) {
  if (!gameObject()) return false;
  // The canvas's own camera comes first, then the main view the caller already fetched, and only
  // then is it asked for.
  auto viewNow = [&] { return worldCamera ? worldCamera->view() : main ? main->view : MainView(); };
  auto cameraNow = [&] { return worldCamera ? worldCamera : main ? main->camera : Camera::main(); };
  // Nothing it reads has changed since a refresh (as a root canvas) that
  // changed nothing: this one would change nothing either, root or not. (Only
  // a RectTransform is kept, so the same transform is one.)
  if (settled_.valid) {
    const CameraView v = viewNow();
    if (settled_.Same(v, SizeFor(v.aspect).y, planeDistance, transform())) {
      // All of it was found the same just now, as seen from this camera.
      settled_.camera = cameraNow();
      // A transform elsewhere may have raised the global count. Taking the new count lets
      // Unchanged answer without walking the chain next time.
      settled_.transformChanges = Transform::changes();
      return false;
    }
  }
  auto* rt = transform() ? GameObject::As<RectTransform>(transform()) : nullptr;
  // A nested canvas keeps the rectangle its own layout gives it.
  if (!isRootCanvas()) return false;
  if (!rt) {
    if (!warned_) Log::Warning("Canvas \"" + name() + "\" has no RectTransform (give the object a \"rect\"); its layout cannot follow the screen");
    warned_ = true;
    return false;
  }
  const CameraView v = viewNow();
  const Vec2 size = SizeFor(v.aspect);
  const unsigned before = rt->version();
  // World units per canvas unit: a view 10 units high over 1080 canvas units gives about 0.0093.
  const float unit = v.height() / size.y;
  // Set only what changed: every change of a transform is noticed downstream.
  Vec3 scale{unit, unit, 1};
  if (Transform* p = rt->parent()) {
    const Vec3 ps = p->lossyScale();
    // Divides out the parent's world scale so that the canvas ends up at unit in the world: under
    // a parent scaled by 2, 0.01 becomes 0.005. An axis the parent scales to 0 cannot be divided
    // out and takes unit as it is.
    scale = {ps.x != 0 ? unit / ps.x : unit, ps.y != 0 ? unit / ps.y : unit, 1};
  }
  if (!(rt->localScale() == scale)) rt->SetLocalScale(scale);
  if (!(rt->pivot() == Vec2(0.5f, 0.5f))) rt->SetPivot({0.5f, 0.5f});
  const Vec3 at = v.position + Vec3(0, 0, planeDistance);
  // The tolerance absorbs rounding in the world position; an exact test could move the canvas on
  // every refresh, and it would never settle.
  if (Vec3::Distance(rt->position(), at) > 1e-6f) rt->SetPosition(at);
  // Anchors that lie apart would add a share of the parent's size to sizeDelta, so they have to
  // coincide for the size to be exact.
  if (!(rt->sizeDelta() == size) || !(rt->anchorMin() == rt->anchorMax())) {
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(size);
  }
  // Kept only when this refresh changed nothing: then the same inputs again change nothing either.
  if (rt->version() != before) {
    settled_.valid = false;
    return true;
  }
  settled_.Take(v, cameraNow(), size.y, planeDistance, rt);
  return false;
}

bool Canvas::SortingGroupOrder(int& order) const {
  // A nested canvas without its own order leaves the caller's value untouched.
  if (!overrideSorting && !isRootCanvas()) return false;
  order = sortingOrder;
  return true;
}

void Canvas::OnEnable() {
  World& world = gameObject()->world();
  world.Module<RenderWorld>().Add(this);
  world.Module<UiModule>().AddCanvas(this);
  settled_.valid = false;
  Refresh();
}

void Canvas::OnDisable() {
  settled_.valid = false;
  World& world = gameObject()->world();
  // The modules are only looked up here, and a missing one is skipped.
  if (auto* r = world.FindModule<RenderWorld>()) r->Remove(this);
  if (auto* u = world.FindModule<UiModule>()) u->RemoveCanvas(this);
}

void Canvas::OnDestroy() { OnDisable(); }
