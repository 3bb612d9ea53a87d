#include "platform/ui/ui_raycast.h"

#include <algorithm>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_module.h"

namespace {
struct Candidate {
  int order;
  int sequence;
  GameObject* object;
};

struct Visit {
  Transform* transform;
  int order;
  bool grouped;
  const Canvas* canvas;  // the nearest canvas above the object
};

// The view a canvas (null: none) shows, asked once for a run of canvases that
// show the same camera's (most show the main camera's).
struct ViewOf {
  const Camera* camera = nullptr;  // null: the main camera
  bool known = false;
  CameraView view;
  const CameraView& Get(const Canvas* c) {
    const Camera* wanted = c ? c->worldCamera : nullptr;
    if (!known || wanted != camera) {
      view = c ? c->view() : MainView();
      camera = wanted;
      known = true;
    }
    return view;
  }
};

// Walks the scene in drawing order and calls found(order, sequence, object)
// for every element under the point: "on top" means a higher canvas order,
// then drawn later (a higher sequence).
template <class Found>
void Walk(Vec2 screenPoint, Found&& found) {
  World* world = World::CurrentOrNull();
  UiModule* ui = world ? world->FindModule<UiModule>() : nullptr;
  if (!ui || ui->canvases().empty()) return;
  ui->RefreshCanvases();
  // Only an element below a switched-on canvas can be hit: outside a canvas,
  // the walk goes down only towards one (the world's sprites are passed by).
  // Reused from one hit test to the next (the pointer is tested every frame it moves).
  static thread_local std::vector<const Transform*> towardsCanvas;
  static thread_local std::vector<Visit> stack;
  towardsCanvas.clear();
  stack.clear();
  for (const Canvas* canvas : ui->canvases())
    for (const Transform* t = canvas->transform(); t; t = t->parent()) {
      if (std::find(towardsCanvas.begin(), towardsCanvas.end(), t) != towardsCanvas.end()) break;
      towardsCanvas.push_back(t);
    }
  auto leadsToCanvas = [&](const Transform* t) {
    return std::find(towardsCanvas.begin(), towardsCanvas.end(), t) != towardsCanvas.end();
  };
  const std::vector<Transform*>& roots = world->roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (leadsToCanvas(*it)) stack.push_back({*it, 0, false, nullptr});
  ViewOf views;
  int sequence = 0;
  while (!stack.empty()) {
    const Visit v = stack.back();
    stack.pop_back();
    GameObject* object = v.transform->gameObject();
    if (!object->activeInHierarchy()) continue;
    int order = v.order;
    bool grouped = v.grouped;
    bool hit = false, hidden = false, ownCanvas = false;
    const bool mayHaveCanvas = object->MayHaveUiRole(TypeInfo::UiRole::Canvas);
    if (mayHaveCanvas)
      for (const auto& c : object->components())
        if (c->AttachedType().uiRole == TypeInfo::UiRole::Canvas) ownCanvas = true;
    const Canvas* nearest = v.canvas;
    if (ownCanvas)
      if (const Canvas* c = object->GetComponent<Canvas>()) nearest = c;
    if (mayHaveCanvas || object->MayHaveUiRole(TypeInfo::UiRole::Graphic)) {
      for (const auto& c : object->components()) {
        switch (c->AttachedType().uiRole) {
          case TypeInfo::UiRole::Canvas: {
            const auto* canvas = static_cast<const Canvas*>(c.get());
            int group = 0;
            if (!canvas->drawRegistered()) hidden = true;  // a switched-off canvas takes no pointer
            else if (canvas->SortingGroupOrder(group)) {
              order = group;
              grouped = true;
            }
            break;
          }
          case TypeInfo::UiRole::Graphic: {
            const auto* g = static_cast<const Graphic*>(c.get());
            if (grouped && !hit && g->drawRegistered() && g->raycastTarget &&
                g->ContainsScreenPoint(screenPoint, views.Get(nearest)))
              hit = true;
            break;
          }
          case TypeInfo::UiRole::None: break;
        }
      }
    }
    if (hidden) continue;
    if (hit) found(order, sequence, object);
    ++sequence;
    const std::vector<Transform*>& children = v.transform->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (grouped || leadsToCanvas(*it)) stack.push_back({*it, order, grouped, nearest});
  }
}
}  // namespace

std::vector<GameObject*> UiRaycast::Hit(Vec2 screenPoint) {
  std::vector<Candidate> found;
  Walk(screenPoint, [&](int order, int sequence, GameObject* o) { found.push_back({order, sequence, o}); });
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    return a.order != b.order ? a.order > b.order : a.sequence > b.sequence;
  });
  std::vector<GameObject*> hits;
  hits.reserve(found.size());
  for (const Candidate& c : found) hits.push_back(c.object);
  return hits;
}

GameObject* UiRaycast::First(Vec2 screenPoint) {
  // Sequences only grow along the walk, so a later hit of the same order is on top.
  Candidate best{0, -1, nullptr};
  Walk(screenPoint, [&](int order, int sequence, GameObject* o) {
    if (!best.object || order >= best.order) best = {order, sequence, o};
  });
  return best.object;
}

bool UiRaycast::ScreenPointOf(const GameObject* object, Vec2& out) {
  if (!object) return false;
  Vec3 world = object->transform()->position();
  if (const auto* rt = GameObject::As<RectTransform>(object->transform())) {
    const Rect r = rt->rect();
    world = rt->TransformPoint({r.center().x, r.center().y, 0});
  }
  const Canvas* canvas = nullptr;
  for (const GameObject* o = object; o && !canvas; o = o->parent()) canvas = o->GetComponent<Canvas>();
  const CameraView v = canvas ? canvas->view() : MainView();
  out = {((world.x - v.position.x) / v.width() + 0.5f) * static_cast<float>(Screen::width()),
         ((world.y - v.position.y) / v.height() + 0.5f) * static_cast<float>(Screen::height())};
  return true;
}
