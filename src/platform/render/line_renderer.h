#pragma once
// A line through a list of points (a drawn stitch), with a width and colour
// that run from its start to its end, drawn as one triangle strip.
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/draw_source.h"

class LineRenderer : public Component, public DrawSource {
  VT_COMPONENT(LineRenderer, Component)

  LineRenderer() = default;
  LineRenderer(const LineRenderer& other);
  static void Reflect(Reflector<LineRenderer>& r);

  std::vector<Vec3> positions;   // world points, or local ones when !useWorldSpace
  float startWidth = 0.1f;       // world units
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool useWorldSpace = true;
  int sortingOrder = 0;

  int positionCount() const { return static_cast<int>(positions.size()); }
  // New points start at the origin; points beyond the count are dropped.
  void SetPositionCount(int count);
  void SetPosition(int index, Vec3 point);  // an index out of range is ignored
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& points) { positions = points; }
  void SetWidth(float start, float end) { startWidth = start; endWidth = end; }
  void SetColors(Color start, Color end) { startColor = start; endColor = end; }

  int drawOrder() const override { return sortingOrder; }
  void Emit(DrawList& list) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<Vec3> strip_;  // reused between frames
  std::vector<Color> stripColors_;
};
