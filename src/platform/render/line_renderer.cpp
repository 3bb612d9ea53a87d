/*
 * Turns a list of points into a triangle strip of varying width and colour. The edits and reads
 * here first let a pending point source write its points, so they work on current data. Emit
 * rebuilds the strip from the points on each call, reusing its buffers. Enabling adds the line to
 * the world's RenderWorld, and disabling or destroying it takes it out.
 */
#include "platform/render/line_renderer.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_world.h"

VT_REGISTER(LineRenderer)

LineRenderer::LineRenderer(const LineRenderer& other)
    : Component(other), DrawSource(other), startWidth(other.startWidth), endWidth(other.endWidth),
      startColor(other.startColor), endColor(other.endColor), useWorldSpace(other.useWorldSpace),
      sortingOrder(other.sortingOrder), positions_(other.positions()) {}

// Positions go through SetPositions, so setting them this way also drops a pending source.
void LineRenderer::Reflect(Reflector<LineRenderer>& r) {
  r.Property("positions", &LineRenderer::positions, &LineRenderer::SetPositions)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("sortingOrder", &LineRenderer::sortingOrder);
}

void LineRenderer::SetPositionCount(int count) {
  // Settled before the resize, so the source writes into the list at its old count.
  TakePendingPoints();
  positions_.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

void LineRenderer::SetPosition(int index, Vec3 point) {
  // Without this a waiting source would later overwrite the point set here.
  TakePendingPoints();
  if (index >= 0 && index < positionCount()) positions_[index] = point;
}

Vec3 LineRenderer::GetPosition(int index) const {
  TakePendingPoints();
  return index >= 0 && index < positionCount() ? positions_[index] : Vec3();
}

namespace {
Vec2 Normalised(Vec2 v) {
  const float len = v.Length();
  return len > 1e-6f ? v / len : Vec2();
}
}  // namespace

void LineRenderer::Emit(DrawList& list) {
  const std::vector<Vec3>& points = positions();
  const int n = positionCount();
  // Also keeps n - 1 below from being zero.
  if (n < 2) return;
  const Affine2D toWorld = useWorldSpace ? Affine2D{} : transform()->LocalToWorld();
  // Length along the line, so width and colour change evenly along it.
  float total = 0;
  for (int i = 1; i < n; ++i) total += Vec3::Distance(toWorld.Apply(points[i]), toWorld.Apply(points[i - 1]));
  strip_.clear();
  stripColors_.clear();
  float along = 0;
  Vec2 lastNormal{0, 1};
  for (int i = 0; i < n; ++i) {
    const Vec3 p = toWorld.Apply(points[i]);
    if (i > 0) along += Vec3::Distance(p, toWorld.Apply(points[i - 1]));
    // Directions are taken in the xy plane, while the lengths above include z. At either end the
    // missing neighbour leaves a zero vector.
    const Vec2 in = i > 0 ? Normalised((p - toWorld.Apply(points[i - 1])).xy()) : Vec2();
    const Vec2 out = i + 1 < n ? Normalised((toWorld.Apply(points[i + 1]) - p).xy()) : Vec2();
    Vec2 tangent = Normalised(in + out);
    // The sum is zero when the line doubles straight back or both neighbours coincide with the
    // point; one segment's direction is used then, or the last normal if neither has one.
    if (tangent == Vec2()) tangent = out == Vec2() ? in : out;
    Vec2 normal = tangent == Vec2() ? lastNormal : Vec2(-tangent.y, tangent.x);
    lastNormal = normal;
    // Widen the joint so that a bend keeps the line's width (up to twice).
    float miter = 1;
    const Vec2 segment = out == Vec2() ? in : out;
    if (segment != Vec2()) {
      const float c = std::fabs(Vec2::Dot(normal, Vec2(-segment.y, segment.x)));
      // For a right-angle bend the normal is 45 degrees off the segment's, so c is about 0.71 and
      // the joint is 1.41 times as wide.
      miter = c > 0.5f ? 1.0f / c : 2.0f;
    }
    // When all points coincide the index stands in for length: three points give 0, 0.5 and 1.
    const float t = total > 0 ? along / total : static_cast<float>(i) / static_cast<float>(n - 1);
    const float half = 0.5f * Mathf::LerpUnclamped(startWidth, endWidth, t) * miter;
    const Color color = Mathf::LerpUnclamped(startColor, endColor, t);
    strip_.push_back({p.x + normal.x * half, p.y + normal.y * half, p.z});
    strip_.push_back({p.x - normal.x * half, p.y - normal.y * half, p.z});
    stripColors_.push_back(color);
    stripColors_.push_back(color);
  }
  list.AddStrip(strip_.data(), stripColors_.data(), static_cast<int>(strip_.size()));
}

void LineRenderer::OnEnable() { gameObject()->world().Module<RenderWorld>().Add(this); }
void LineRenderer::OnDisable() {
  // FindModule may give null, in which case there is nothing to leave.
  if (auto* r = gameObject()->world().FindModule<RenderWorld>()) r->Remove(this);
}
void LineRenderer::OnDestroy() { OnDisable(); }
