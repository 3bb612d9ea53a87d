#pragma once
// A line through a list of points (a drawn stitch), with a width and colour
// that run from its start to its end, drawn as one triangle strip.
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/draw_source.h"

// Who works out a line's points when they change every frame but are only
// now and then looked at (a monitor's trace, drawn only in frames that show).
class LinePointSource {
 public:
  // Rewrites the points the line has, keeping their count.
  virtual void WritePoints(std::vector<Vec3>& points) = 0;

 protected:
  ~LinePointSource() = default;
};

class LineRenderer : public Component, public DrawSource {
  VT_COMPONENT(LineRenderer, Component)

  LineRenderer() = default;
  LineRenderer(const LineRenderer& other);
  static void Reflect(Reflector<LineRenderer>& r);

  float startWidth = 0.1f;       // world units
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool useWorldSpace = true;
  int sortingOrder = 0;

  // World points, or local ones when !useWorldSpace.
  const std::vector<Vec3>& positions() const {
    TakePendingPoints();
    return positions_;
  }
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin; points beyond the count are dropped.
  void SetPositionCount(int count);
  void SetPosition(int index, Vec3 point);  // an index out of range is ignored
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& points) {
    pending_ = nullptr;
    positions_ = points;
  }
  // The points have changed: `source` writes them the next time they are
  // drawn or read, as they stand now. It must outlive the wait, or settle it
  // with TakePendingPoints before it goes.
  void PointsChanged(LinePointSource* source) { pending_ = source; }
  void TakePendingPoints() const {
    if (LinePointSource* source = pending_) {
      pending_ = nullptr;
      source->WritePoints(positions_);
    }
  }
  void SetWidth(float start, float end) { startWidth = start; endWidth = end; }
  void SetColors(Color start, Color end) { startColor = start; endColor = end; }

  int drawOrder() const override { return sortingOrder; }
  void Emit(DrawList& list) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Written late by a pending source, from reads that do not change the line.
  mutable std::vector<Vec3> positions_;
  mutable LinePointSource* pending_ = nullptr;
  std::vector<Vec3> strip_;  // reused between frames
  std::vector<Color> stripColors_;
};
