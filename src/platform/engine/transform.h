#pragma once
// Where an object is: position, scale and rotation relative to its parent, and
// the parent/children order that is also the draw order of UI.
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class Transform : public Component {
  VT_COMPONENT(Transform, Component)

  Transform() = default;
  Transform(const Transform& other);
  static void Reflect(Reflector<Transform>& r);

  // Setting the value a transform already holds, bit for bit, is no change.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { Set(localPosition_, p); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { Set(localScale_, s); }
  // Euler angles in degrees: z turns in the screen plane; y = 180 mirrors.
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) { Set(localEuler_, e); }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 eulerAngles() const;      // world z rotation (and y mirroring) summed up the chain
  void SetEulerAngles(Vec3 world);
  Vec3 lossyScale() const;       // world scale, ignoring rotation

  Affine2D LocalMatrix() const;
  Affine2D LocalToWorld() const;
  Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }
  Vec3 TransformVector(Vec3 local) const { return LocalToWorld().ApplyVector(local); }
  Vec3 InverseTransformVector(Vec3 world) const { return WorldToLocal().ApplyVector(world); }
  Vec3 up() const;
  Vec3 right() const;

  Transform* parent() const { return parent_; }
  // keepWorld: the object stays where it is on screen; otherwise its local pose is kept.
  void SetParent(Transform* parent, bool keepWorld = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  // A child by name, or a path of names "A/B/C" below this one (inactive ones too).
  Transform* Find(std::string_view path) const;

  // Bumped on every change of this transform (not its parents).
  unsigned version() const { return version_; }
  // Bumped whenever any transform (of the worlds on this thread) changes pose
  // or rectangle, gets another parent, comes or goes: while it stays the
  // same, every transform is where it was and has the parent it had.
  static unsigned long long changes() { return changes_; }

 protected:
  void Changed() {
    ++version_;
    ++changes_;
    matrixKnown_ = false;
  }

 private:
  friend class GameObject;
  friend class World;
  void Set(Vec3& field, Vec3 value) {
    if (Bits(field.x) == Bits(value.x) && Bits(field.y) == Bits(value.y) && Bits(field.z) == Bits(value.z)) return;
    field = value;
    Changed();
  }
  static uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
  Vec3 localPosition_;
  Vec3 localScale_{1, 1, 1};
  Vec3 localEuler_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  unsigned version_ = 0;
  // A world lives on one thread, so the count is kept for each thread.
  static inline thread_local unsigned long long changes_ = 0;
  // The local matrix is read many times a frame (every world position up a
  // chain asks each parent), and changes only when the pose does.
  mutable Affine2D localMatrix_;
  mutable bool matrixKnown_ = false;
};
