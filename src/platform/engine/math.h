/*
 * Plain value types with arithmetic operators, and on top of them the interpolation, stepping and
 * 2D mapping that work on their values. A Vec2 becomes a Vec3 with z 0 without a cast, while going
 * back takes xy(). The == operators compare floats exactly; Approximately allows a small
 * difference. Affine2D carries Vec3 points through a 2x2 matrix and an offset, and its products
 * read right to left.
 */
#pragma once
// Small value types shared by the whole game: points, colours and the maths
// that moves them.
#include <algorithm>
#include <cmath>

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
};

struct Color {
  // A default colour is opaque white, not transparent black, and leaving out alpha also gives an
  // opaque colour.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // "#RRGGBB" or "#RRGGBBAA"; anything else gives white and false.
  static bool Parse(const char* text, Color& out);
};

namespace Mathf {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// std::clamp requires lo <= hi; a reversed range is undefined behaviour.
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
// t is held to 0..1, so the result stays between the ends: Lerp(2, 6, 1.5) gives 6.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// A t outside 0..1 runs past the ends: LerpUnclamped(2, 6, 1.5) gives 8.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// Alpha is blended like the other channels, and with t outside 0..1 a channel may leave 0..1.
inline Color LerpUnclamped(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The tolerance is absolute. From 128 up, neighbouring floats lie more than 1e-5 apart, so there
// it holds only for equal values.
inline bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f; }
// Lands exactly on the target instead of overshooting: from 0 to 10 in steps of 3 gives 3, 6, 9,
// 10. A negative maxDelta moves away from the target.
inline float MoveTowards(float cur, float target, float maxDelta) {
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
// The limit is on the length of the whole step, not on each axis: from the origin towards (3, 4,
// 0) with maxDelta 1 the result is (0.6, 0.8, 0).
inline Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
  Vec3 d = target - cur;
  float len = d.Length();
  // With a negative maxDelta the first test fails even at the target, so the zero length is tested
  // too, before the division below.
  if (len <= maxDelta || len == 0) return target;
  return cur + d * (maxDelta / len);
}
}  // namespace Mathf

// A 2D affine map with a depth: what a transform does to a point.
struct Affine2D {
  // Initialisers go column by column: (a, b) is where the x axis lands and (c, d) where the y axis
  // lands. The defaults are the identity.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  // For directions and sizes: no offset is added, so moving the map does not change the result.
  Vec3 ApplyVector(Vec3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, v.z}; }
  // Order matters: a scale by 2 times a shift by 3 gives tx = 6, the other way round tx = 3.
  Affine2D operator*(const Affine2D& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, o.tz + tz};
  }
  // Inverts the 2x2 part, then sends the negated offset through it: scale 2 with tx 6 becomes
  // scale 0.5 with tx -3, so 10 goes back to 2.
  Affine2D Inverse() const {
    float det = a * d - b * c;
    // A zero scale on an axis flattens the plane and cannot be undone; the identity is returned,
    // without the offset.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
  }
};
