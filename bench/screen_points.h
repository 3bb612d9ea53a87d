#pragma once
// Where a world point appears on the benchmarks' 1920x1080 screen: the camera
// at the origin, 100 pixels to a unit. Fingers in the benchmarks press there.
#include "platform/engine/engine.h"

inline Vec2 ScreenOf(Vec2 world) { return {960 + world.x * 100, 540 + world.y * 100}; }

inline Vec2 ScreenOf(const GameObject* o) {
  const Vec3 at = o->transform()->position();
  return ScreenOf(Vec2{at.x, at.y});
}
