#include "procedure/framework/hrm_trace.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/line_renderer.h"

VT_REGISTER(HRMTrace)

void HRMTrace::Reflect(Reflector<HRMTrace>& r) {
  r.Field("line", &HRMTrace::line)
      .Field("size", &HRMTrace::size)
      .Field("points", &HRMTrace::points)
      .Field("beatsAcross", &HRMTrace::beatsAcross)
      .Field("beatsPerSecond", &HRMTrace::beatsPerSecond);
}

namespace {
float Bump(float x, float centre, float width) {
  const float d = (x - centre) / width;
  return std::exp(-d * d);
}


// A small P wave, the sharp QRS spike and a rounded T wave on a flat line.
float Beat(float p) {
  return 0.12f * Bump(p, 0.18f, 0.035f) - 0.18f * Bump(p, 0.36f, 0.012f) + 1.0f * Bump(p, 0.4f, 0.014f) -
         0.35f * Bump(p, 0.44f, 0.014f) + 0.22f * Bump(p, 0.65f, 0.05f);
}

// One beat sampled finely once; the trace reads between samples. The spike,
// the narrowest part, still spans dozens of samples.
constexpr int kSamples = 2048;
const std::array<float, kSamples + 1>& BeatTable() {
  static const std::array<float, kSamples + 1> table = [] {
    std::array<float, kSamples + 1> t{};
    for (int i = 0; i <= kSamples; ++i) t[i] = Beat(static_cast<float>(i) / kSamples);
    return t;
  }();
  return table;
}
}  // namespace

namespace {
// floor() for the trace's phases (well inside an int), without a call.
float Floor(float x) {
  const float whole = static_cast<float>(static_cast<int>(x));
  return whole > x ? whole - 1 : whole;
}
}  // namespace

namespace {
// Where a phase falls in the beat table: the sample before it and how far on.
inline int SampleAt(float phase, float& at) {
  at = (phase - Floor(phase)) * kSamples;
  const int i = static_cast<int>(at);
  const int low = i < 0 ? 0 : i;
  return low > kSamples - 1 ? kSamples - 1 : low;
}
inline float Between(const std::array<float, kSamples + 1>& t, int i, float at) {
  return t[i] + (t[i + 1] - t[i]) * (at - static_cast<float>(i));
}
}  // namespace

float HRMTrace::Wave(float phase) {
  float at;
  const int i = SampleAt(phase, at);
  return Between(BeatTable(), i, at);
}

void HRMTrace::Start() {
  if (!line) line = GetComponent<LineRenderer>();
  if (line) {
    line->useWorldSpace = false;
    line->SetPositionCount(points < 2 ? 2 : points);
  }
  Update();
}

void HRMTrace::Update() {
  if (!line) return;
  phase_ += Time::deltaTime() * beatsPerSecond;
  if (phase_ > 1000) phase_ -= 1000;
  // Every point is written each frame, straight into the line's points; where
  // each point sits across the monitor is worked out once for a point count.
  std::vector<Vec3>& points = line->positions;
  const int count = static_cast<int>(points.size());
  if (static_cast<int>(across_.size()) != count) {
    across_.resize(count);
    for (int i = 0; i < count; ++i) across_[i] = static_cast<float>(i) / static_cast<float>(count - 1);
  }
  const std::array<float, kSamples + 1>& table = BeatTable();
  const float phase = phase_, across = beatsAcross, width = size.x, height = size.y;
  for (int i = 0; i < count; ++i) {
    const float u = across_[i];
    float at;
    const int sample = SampleAt(phase - u * across, at);
    const float y = Between(table, sample, at);
    points[i] = {(u - 0.5f) * width, (y - 0.3f) * height * 0.7f, 0};
  }
}
