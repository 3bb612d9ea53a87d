#include "platform/input/pointer_targets.h"

#include <algorithm>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_raycast.h"

namespace {
// The point under the pointer in the world: what the main camera sees at
// depth 10, where the canvas and the game's sprites meet.
constexpr float kPointerDepth = 10;

class SceneTargets : public PointerTargets {
 public:
  GameObject* UiAt(Vec2 screen) override { return UiRaycast::First(screen); }

  std::vector<GameObject*> CollidersAt(Vec2 screen) override {
    std::vector<GameObject*> out;
    Camera* camera = Camera::main();
    if (!camera) return out;
    const Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, kPointerDepth});
    for (Collider2D* c : Physics2D::OverlapPoint(world.xy())) {
      GameObject* o = c->gameObject();
      if (o && !o->destroyed() && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    return out;
  }
};
}  // namespace

std::unique_ptr<PointerTargets> PointerTargets::Scene() { return std::make_unique<SceneTargets>(); }

bool HandlesPointer(const Behaviour& b) { return b.AttachedType().takesPointer; }

GameObject* PointerHandlerFor(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent()) {
    // The canvas itself is no element: behaviours that fit or run the whole
    // screen sit there, and a picture inside must not hand them its presses.
    if (o->destroyed() || o->GetComponent<Canvas>()) return nullptr;
    for (Behaviour* b : o->GetComponents<Behaviour>())
      if (HandlesPointer(*b)) return o;
  }
  return nullptr;
}
