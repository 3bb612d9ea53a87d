/*
 * Stores a pose relative to the parent and works out world values by walking up the parent chain.
 * World setters convert into the parent's space and then go through the local setters. Turns about
 * x and y act as mirroring in a 2D matrix, so angles and scales are tracked beside the matrix
 * rather than read from it alone. Reparenting edits the child lists, or the world's roots, and can
 * solve for a new local pose that keeps the old world one.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

VT_REGISTER(Transform)

void Transform::Reflect(Reflector<Transform>& r) {
  r.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
      .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
      .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("position", &Transform::position, &Transform::SetPosition);
}

// Copies the local pose only; the parent, children and cached matrix are not taken over.
Transform::Transform(const Transform& other)
    : Component(other), localPosition_(other.localPosition_), localScale_(other.localScale_), localEuler_(other.localEuler_) {}

namespace {
// fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here.
float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}
float Wrap180(float a) { return Wrap360(a + 180.0f) - 180.0f; }
// -1 when the turns about x and y mirror the picture, which turns its z rotation the other way.
float MirrorSign(Vec3 euler) { return std::cos(euler.x * kDeg2Rad) * std::cos(euler.y * kDeg2Rad) < 0 ? -1.0f : 1.0f; }
}  // namespace

Affine2D Transform::LocalMatrix() const {
  // The cached matrix is returned while matrixKnown_ holds, so a write to position, scale or
  // angles must clear it.
  if (matrixKnown_) return localMatrix_;
  const float rz = localEuler_.z * kDeg2Rad;
  const float cz = std::cos(rz), sz = std::sin(rz);
  // Turning about y or x by 180 degrees mirrors the picture along that axis,
  // after its z turn, so a mirrored pose is the mirror image of the plain one.
  const float my = std::cos(localEuler_.y * kDeg2Rad);
  const float mx = std::cos(localEuler_.x * kDeg2Rad);
  const float sx = localScale_.x, sy = localScale_.y;
  Affine2D m;
  // With y at 180, z at 0 and scale 1, my is -1: a becomes -1 and d stays 1, a left-right flip.
  m.a = my * cz * sx;
  m.b = mx * sz * sx;
  m.c = -my * sz * sy;
  m.d = mx * cz * sy;
  m.tx = localPosition_.x;
  m.ty = localPosition_.y;
  m.tz = localPosition_.z;
  localMatrix_ = m;
  matrixKnown_ = true;
  return m;
}

Affine2D Transform::LocalToWorld() const {
  Affine2D m = LocalMatrix();
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  // The local position is already in the parent's space, so this object's own turn and scale play
  // no part.
  if (!parent_) return localPosition_;
  return parent_->LocalToWorld().Apply(localPosition_);
}

void Transform::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->WorldToLocal().Apply(world) : world);
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = localEuler_;
  if (parent_) {
    // A mirrored child sees its parent's turn reversed.
    const Vec3 p = parent_->eulerAngles();
    e.x += p.x;
    e.y += p.y;
    // For example, a child with y at 180 under a parent with z at 30 gets -30, reported as 330.
    e.z += MirrorSign(localEuler_) * p.z;
  }
  return {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
}

void Transform::SetEulerAngles(Vec3 world) {
  const Vec3 p = parent_ ? parent_->eulerAngles() : Vec3();
  // x and y come first because the mirror sign used for z depends on them.
  Vec3 e{world.x - p.x, world.y - p.y, 0};
  e.z = world.z - MirrorSign(e) * p.z;
  SetLocalEulerAngles(e);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  // Multiplies axis by axis and ignores turns: a child turned by 90 under a parent scaled (2, 1)
  // still reports 2 for x.
  for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
  return s;
}

Vec3 Transform::up() const {
  Vec3 v = LocalToWorld().ApplyVector({0, 1, 0});
  float len = v.Length();
  // A scale of zero can collapse the vector, and dividing by its length would then fail.
  return len > 0 ? v / len : Vec3(0, 1, 0);
}

Vec3 Transform::right() const {
  Vec3 v = LocalToWorld().ApplyVector({1, 0, 0});
  float len = v.Length();
  return len > 0 ? v / len : Vec3(1, 0, 0);
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a loop
  GameObject* object = gameObject();
  World& world = object->world();
  // Read before parent_ changes, since all three values depend on the old chain.
  const Affine2D worldBefore = LocalToWorld();
  const Vec3 eulerBefore = eulerAngles();
  const float depthScaleBefore = lossyScale().z;
  if (parent_) std::erase(parent_->children_, this);
  else world.RemoveRoot(this);
  parent_ = newParent;
  ++changes_;
  if (parent_) parent_->children_.push_back(this);
  else world.AddRoot(this);
  // Without keepWorld the local values stay, so the object takes up a new world pose under its new
  // parent.
  if (keepWorld) {
    // Express the old world pose relative to the new parent, keeping the
    // mirroring in the turns and reading the z turn and scale back.
    const Affine2D m = parent_ ? parent_->WorldToLocal() * worldBefore : worldBefore;
    const Vec3 parentE = parent_ ? parent_->eulerAngles() : Vec3();
    Vec3 e{eulerBefore.x - parentE.x, eulerBefore.y - parentE.y, 0};
    const float expectedZ = eulerBefore.z - MirrorSign(e) * parentE.z;
    const float my = std::cos(e.y * kDeg2Rad), mx = std::cos(e.x * kDeg2Rad);
    // Near a 90 degree turn the cosine is almost zero; dividing by 1 instead keeps the values
    // finite.
    const float ny = std::fabs(my) > 1e-6f ? my : 1.0f, nx = std::fabs(mx) > 1e-6f ? mx : 1.0f;
    const float a = m.a / ny, c = m.c / ny, b = m.b / nx, d = m.d / nx;
    // Two turns fit (the second with both scales negated): take the one nearer the old angle.
    float z = std::atan2(b, a) * kRad2Deg;
    // With x scale -1 at angle 0, atan2 gives 180; adding 180 lands on the old angle, and the
    // scale below comes out as -1.
    if (std::fabs(Wrap180(z + 180.0f - expectedZ)) < std::fabs(Wrap180(z - expectedZ))) z += 180.0f;
    // Stays within half a turn of the expected angle, so the stored value does not jump by 360.
    e.z = expectedZ + Wrap180(z - expectedZ);
    const float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
    const float parentDepthScale = parent_ ? parent_->lossyScale().z : 1.0f;
    const float depthScale = std::fabs(parentDepthScale) > 1e-6f ? depthScaleBefore / parentDepthScale : localScale_.z;
    localPosition_ = {m.tx, m.ty, m.tz};
    // Projects the matrix back onto the turned axes. Skew from an unevenly scaled, turned parent
    // does not fit in a scale and is lost.
    localScale_ = {a * cz + b * sz, -c * sz + d * cz, depthScale};
    localEuler_ = e;
    Changed();
  }
  world.RefreshActive(object);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>& list = parent_ ? parent_->children_ : gameObject()->world().roots();
  auto it = std::find(list.begin(), list.end(), this);
  // An object missing from the list also gives 0, the same as the first sibling.
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*>& list = parent_ ? parent_->children_ : gameObject()->world().roots_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the removal, so index is the final place: in A, B, C, moving A to 1 gives B, A,
  // C.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  const std::vector<Transform*>& list = parent_ ? parent_->children_ : gameObject()->world().roots();
  // One past the last place once this is removed; the clamp brings it to the end.
  SetSiblingIndex(static_cast<int>(list.size()));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts at this, so a transform counts as its own child.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  // An empty path returns this transform, and a trailing slash is ignored.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->gameObject()->name() == part) { next = c; break; }
    // With no child of that name, a part that is wholly a number is taken as a child index, so "2"
    // finds the third child.
    if (!next) {
      int index = -1;
      auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
      if (ec == std::errc() && ptr == part.data() + part.size()) next = current->GetChild(index);
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}
