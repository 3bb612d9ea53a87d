/*
 * Answers point and line queries by first bringing the collider bodies to their objects' poses,
 * then asking Box2D and mapping the fixtures it reports back to colliders. OverlapPoint orders
 * what it finds by sort key and serial. LinecastAll joins the colliders that hold the start point
 * with those the ray crosses, and Linecast takes the first of them. Without a current world or its
 * physics module, nothing is found.
 */
#include "platform/physics/physics2d.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"

namespace {
// Built on first use, so a key can be set even during static initialisation.
std::function<int(const GameObject*)>& SortKey() {
  static std::function<int(const GameObject*)> key;
  return key;
}

PhysicsWorld* SyncedPhysics() {
  World* world = World::CurrentOrNull();
  PhysicsWorld* physics = world ? world->FindModule<PhysicsWorld>() : nullptr;
  if (physics) physics->Sync();
  return physics;
}

std::vector<Collider2D*> CollidersAt(PhysicsWorld& physics, Vec2 point) {
  struct Query : b2QueryCallback {
    PhysicsWorld& physics;
    b2Vec2 p;
    std::vector<Collider2D*> found;
    Query(PhysicsWorld& w, b2Vec2 q) : physics(w), p(q) {}
    bool ReportFixture(b2Fixture* f) override {
      // QueryAABB matches bounding boxes only, so the exact shape is tested here; returning true
      // keeps the query going.
      if (!f->TestPoint(p)) return true;
      Collider2D* c = physics.ColliderOf(f);
      if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
      return true;
    }
  } query(physics, b2Vec2(point.x, point.y));
  b2AABB box;
  box.lowerBound = box.upperBound = query.p;
  physics.box2d().QueryAABB(&query, box);
  return std::move(query.found);
}
}  // namespace

GameObject* RaycastHit2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }

void Physics2D::SetSortKey(std::function<int(const GameObject*)> key) { SortKey() = std::move(key); }

std::vector<Collider2D*> Physics2D::OverlapPoint(Vec2 point) {
  PhysicsWorld* physics = SyncedPhysics();
  if (!physics) return {};
  std::vector<Collider2D*> found = CollidersAt(*physics, point);
  if (found.size() < 2) return found;
  const auto& key = SortKey();
  std::vector<std::pair<int, Collider2D*>> keyed;
  keyed.reserve(found.size());
  for (Collider2D* c : found) keyed.emplace_back(key ? key(c->gameObject()) : 0, c);
  // Serials are unique, so the order is fully determined: keys 5, 5, 2 with serials 3, 8, 9 come
  // out as serials 8, 3, 9.
  std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
    if (x.first != y.first) return x.first > y.first;
    return x.second->serial() > y.second->serial();
  });
  for (size_t i = 0; i < keyed.size(); ++i) found[i] = keyed[i].second;
  return found;
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vec2 from, Vec2 to) {
  PhysicsWorld* physics = SyncedPhysics();
  if (!physics) return {};
  const Vec2 delta = to - from;
  const float length = delta.Length();
  // A line of no length has no direction, so its normal stays zero instead of dividing by zero.
  const Vec2 back = length > 0 ? -delta / length : Vec2();

  std::vector<RaycastHit2D> hits;
  // These go in first at fraction 0, which no later crossing can undercut.
  for (Collider2D* c : CollidersAt(*physics, from)) hits.push_back({c, from, back, 0, 0});

  if (length > 0) {
    // Box2D reports every fixture crossed, in no order, and none that holds
    // the start point; keep the nearest crossing of each collider.
    struct Ray : b2RayCastCallback {
      PhysicsWorld& physics;
      std::vector<RaycastHit2D>& hits;
      Ray(PhysicsWorld& w, std::vector<RaycastHit2D>& h) : physics(w), hits(h) {}
      float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        Collider2D* c = physics.ColliderOf(f);
        // -1 makes Box2D skip this fixture and go on with the ray unshortened.
        if (!c) return -1;
        // An edge collider has a fixture per segment: crossings at 0.7 and then 0.3 leave one hit
        // at 0.3.
        auto it = std::find_if(hits.begin(), hits.end(), [c](const RaycastHit2D& h) { return h.collider == c; });
        if (it == hits.end()) hits.push_back({c, Vec2(p.x, p.y), Vec2(n.x, n.y), fraction, 0});
        else if (fraction < it->fraction) *it = {c, Vec2(p.x, p.y), Vec2(n.x, n.y), fraction, 0};
        return 1;  // go on: every collider on the line
      }
    } ray(*physics, hits);
    physics->box2d().RayCast(&ray, b2Vec2(from.x, from.y), b2Vec2(to.x, to.y));
  }
  for (RaycastHit2D& h : hits) h.distance = h.fraction * length;
  // Stable, so hits at equal fractions keep the order they were found in, start-point hits ahead.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.fraction < y.fraction; });
  return hits;
}

RaycastHit2D Physics2D::Linecast(Vec2 from, Vec2 to) {
  std::vector<RaycastHit2D> hits = LinecastAll(from, to);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}
