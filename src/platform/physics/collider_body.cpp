#include "platform/physics/collider_body.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/collider2d.h"

namespace {
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * (1.0f + std::fabs(a)); }

float Cross(b2Vec2 a, b2Vec2 b) { return a.x * b.y - a.y * b.x; }

// Box2D cannot make a polygon whose corners nearly meet (it would quietly
// substitute a unit box), so a shape squashed to nothing, as when an object is
// scaled to zero, gets no fixture and touches nothing.
bool UsablePolygon(const std::vector<b2Vec2>& p) {
  if (p.size() < 3 || p.size() > b2_maxPolygonVertices) return false;
  float area = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const b2Vec2 a = p[i], b = p[(i + 1) % p.size()];
    if ((b - a).Length() <= b2_linearSlop) return false;
    area += Cross(a, b);
  }
  return std::fabs(area) * 0.5f > 1e-5f;
}
}  // namespace

ColliderBody::ColliderBody(b2World& world, Collider2D& collider, uint32_t id) : world_(world), collider_(collider), id_(id) {
  b2BodyDef def;
  // Box2D forms sensor contacts only when one body is dynamic; with no gravity
  // and velocities kept at zero, a dynamic body stays exactly where it is put.
  def.type = b2_dynamicBody;
  def.gravityScale = 0;
  def.allowSleep = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(collider.gameObject());
  body_ = world_.CreateBody(&def);
  Sync();
}

ColliderBody::~ColliderBody() { world_.DestroyBody(body_); }

uint64_t ColliderBody::ChainStamp() const {
  // Which transforms the chain holds and how often each changed: any move of
  // the object or a parent, and any reparenting, gives a new stamp.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  for (const Transform* t = collider_.transform(); t; t = t->parent()) {
    mix(reinterpret_cast<uintptr_t>(t));
    mix(t->version());
  }
  return h;
}

bool ColliderBody::Sync() {
  // Most colliders stay where they are from one step to the next.
  const uint64_t stamp = ChainStamp();
  if (built_ && stamp == stamp_ && collider_.HasOutline(outline_)) return false;
  return Follow(stamp);
}

bool ColliderBody::Follow(uint64_t stamp) {
  const bool sameOutline = built_ && collider_.HasOutline(outline_);
  stamp_ = stamp;
  bool moved = !built_;

  // World matrix = rotation(angle) * S, with S upper triangular.
  const Affine2D m = collider_.transform()->LocalToWorld();
  const float scaleX = std::hypot(m.a, m.b);
  const float angle = scaleX > 1e-12f ? std::atan2(m.b, m.a) : 0.0f;
  const float cs = std::cos(angle), sn = std::sin(angle);
  const float s11 = scaleX, s12 = cs * m.c + sn * m.d, s22 = -sn * m.c + cs * m.d;

  if (!sameOutline || !Near(s11, s11_) || !Near(s12, s12_) || !Near(s22, s22_)) {
    collider_.LocalOutline(outline_);
    s11_ = s11, s12_ = s12, s22_ = s22;
    Rebuild();
    moved = true;
  }
  const b2Vec2 position(m.tx, m.ty);
  if (!built_ || position != body_->GetPosition() || angle != body_->GetAngle()) {
    body_->SetTransform(position, angle);
    moved = true;
  }
  body_->SetLinearVelocity(b2Vec2_zero);
  body_->SetAngularVelocity(0);
  built_ = true;
  return moved;
}

void ColliderBody::Rebuild() {
  while (b2Fixture* f = body_->GetFixtureList()) body_->DestroyFixture(f);

  std::vector<b2Vec2> points;
  points.reserve(outline_.size());
  for (Vec2 p : outline_) points.emplace_back(s11_ * p.x + s12_ * p.y, s22_ * p.y);

  b2FixtureDef def;
  def.isSensor = true;  // the game only uses triggers; solid colliders report the same way
  def.density = 0;
  def.userData.pointer = id_;
  if (collider_.closed()) {
    if (!UsablePolygon(points)) return;
    b2PolygonShape shape;
    shape.Set(points.data(), static_cast<int32>(points.size()));
    shape.m_radius = 0;  // exact outlines: no skin around the box
    def.shape = &shape;
    body_->CreateFixture(&def);
    return;
  }
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    if ((points[i + 1] - points[i]).LengthSquared() <= 1e-12f) continue;
    b2EdgeShape shape;
    shape.SetTwoSided(points[i], points[i + 1]);
    shape.m_radius = 0;
    def.shape = &shape;
    body_->CreateFixture(&def);
  }
}
