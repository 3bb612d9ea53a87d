#pragma once
// Questions about the colliders of the current world, answered at the
// objects' current poses (also between physics steps).
#include <functional>
#include <vector>

#include "platform/engine/math.h"

class Collider2D;
class GameObject;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;          // of the surface hit; against the line when it starts inside
  float fraction = 0;   // along the line, 0 at its start, 1 at its end
  float distance = 0;   // from the start, in world units
  explicit operator bool() const { return collider != nullptr; }
  GameObject* gameObject() const;
};

struct Physics2D {
  // The first collider the line from `from` to `to` meets; one that contains
  // `from` is met at once (fraction 0). None: a hit whose collider is null.
  static RaycastHit2D Linecast(Vec2 from, Vec2 to);
  // Every collider the line meets, nearest first, each once.
  static std::vector<RaycastHit2D> LinecastAll(Vec2 from, Vec2 to);
  // Every collider containing the point, topmost first: by the sort key
  // (higher on top), then the later made on top.
  static std::vector<Collider2D*> OverlapPoint(Vec2 point);

  // What "on top" means, e.g. a sprite renderer's sorting order; without
  // one every object has key 0.
  static void SetSortKey(std::function<int(const GameObject*)> key);
};
