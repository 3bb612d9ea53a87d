#pragma once
// What lies under a screen point, for pointer events: UI elements (topmost by
// canvas order and sibling index) and objects with colliders at the point the
// main camera sees at depth 10 (topmost by sorting order).
#include <memory>
#include <vector>

#include "platform/engine/math.h"

class Behaviour;
class GameObject;

class PointerTargets {
 public:
  virtual ~PointerTargets() = default;
  // The topmost UI element under the point, or null.
  virtual GameObject* UiAt(Vec2 screen) = 0;
  virtual std::vector<GameObject*> CollidersAt(Vec2 screen) = 0;

  // The scene's own canvases, camera and colliders.
  static std::unique_ptr<PointerTargets> Scene();
};

// Does this behaviour take pointer events for its UI element? Pictures,
// labels and tween components are drawn or animated, not touched: a press on
// them goes to the nearest parent that does take it.
bool HandlesPointer(const Behaviour& behaviour);
// The object a press on this UI element is delivered to: itself or its
// nearest parent below the canvas with a behaviour that takes pointer events;
// null when none.
GameObject* PointerHandlerFor(GameObject* hit);
