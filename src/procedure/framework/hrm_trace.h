#pragma once
// The moving trace of the heart-rate monitor: a heartbeat wave that scrolls
// across the monitor's screen. Purely a picture, like the monitor's number.
#include "platform/engine/engine.h"
#include "platform/render/line_renderer.h"

// Its points are worked out only when the line is drawn or read: a headless
// run that takes no picture never needs them.
class HRMTrace : public Behaviour, public LinePointSource {
  VT_COMPONENT(HRMTrace, Behaviour)

  LineRenderer* line = nullptr;  // drawn in this object's local space
  Vec2 size{240, 150};           // the area of the screen the trace spans, local units
  int points = 60;
  float beatsAcross = 2.5f;      // heartbeats visible at once
  float beatsPerSecond = 1.3f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The wave's height (-0.35 .. 1) at a point of one beat (0 .. 1).
  static float Wave(float phase);

  static void Reflect(Reflector<HRMTrace>& r);

 private:
  void WritePoints(std::vector<Vec3>& points) override;

  // The wave as it stood at the last update, which the line's points show.
  struct Shown {
    float phase, across;
    Vec2 size;
  };
  Shown shown_{};
  float phase_ = 0;
  std::vector<float> across_;  // each point's place across the monitor, 0 .. 1
};
