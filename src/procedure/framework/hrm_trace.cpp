#include "procedure/framework/hrm_trace.h"

#include <algorithm>
#include <array>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  shown_ = {phase_, beatsAcross, size};
  line->PointsChanged(this);
}

// The line keeps the trace it last showed, unless it goes too (a scene
// unloading): then it is never drawn again.
void HRMTrace::OnDestroy() {
  if (!line) return;
  if (line->gameObject() && line->gameObject()->destroyed()) line->PointsChanged(nullptr);
  else line->TakePendingPoints();
}

void HRMTrace::WritePoints(std::vector<Vec3>& points) {
  // Where each point sits across the monitor is worked out once for a point count.
  const int count = static_cast<int>(points.size());
  if (static_cast<int>(across_.size()) != count) {
    across_.resize(count);
    for (int i = 0; i < count; ++i) across_[i] = static_cast<float>(i) / static_cast<float>(count - 1);
  }
  const std::array<float, kSamples + 1>& table = BeatTable();
  const float phase = shown_.phase, across = shown_.across, width = shown_.size.x, height = shown_.size.y;
  int i = 0;
#if defined(__SSE2__)
  // Four points at a time: the same float operations in the same order as
  // the single-point loop below, so the trace is the same to the bit.
  const __m128 vPhase = _mm_set1_ps(phase), vAcross = _mm_set1_ps(across), one = _mm_set1_ps(1.0f);
  const __m128 samples = _mm_set1_ps(static_cast<float>(kSamples));
  const __m128i last = _mm_set1_epi32(kSamples - 1);
  for (; i + 4 <= count; i += 4) {
    const __m128 u = _mm_loadu_ps(&across_[i]);
    const __m128 x = _mm_sub_ps(vPhase, _mm_mul_ps(u, vAcross));
    const __m128 whole = _mm_cvtepi32_ps(_mm_cvttps_epi32(x));
    const __m128 floor = _mm_sub_ps(whole, _mm_and_ps(_mm_cmpgt_ps(whole, x), one));
    const __m128 at = _mm_mul_ps(_mm_sub_ps(x, floor), samples);
    __m128i index = _mm_cvttps_epi32(at);
    index = _mm_andnot_si128(_mm_cmplt_epi32(index, _mm_setzero_si128()), index);
    const __m128i over = _mm_cmpgt_epi32(index, last);
    index = _mm_or_si128(_mm_and_si128(over, last), _mm_andnot_si128(over, index));
    const __m128 offset = _mm_sub_ps(at, _mm_cvtepi32_ps(index));
    alignas(16) int n[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(n), index);
    const __m128 t0 = _mm_setr_ps(table[n[0]], table[n[1]], table[n[2]], table[n[3]]);
    const __m128 t1 = _mm_setr_ps(table[n[0] + 1], table[n[1] + 1], table[n[2] + 1], table[n[3] + 1]);
    const __m128 y = _mm_add_ps(t0, _mm_mul_ps(_mm_sub_ps(t1, t0), offset));
    alignas(16) float xs[4], ys[4];
    _mm_store_ps(xs, _mm_mul_ps(_mm_sub_ps(u, _mm_set1_ps(0.5f)), _mm_set1_ps(width)));
    _mm_store_ps(ys, _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(y, _mm_set1_ps(0.3f)), _mm_set1_ps(height)), _mm_set1_ps(0.7f)));
    for (int k = 0; k < 4; ++k) points[i + k] = {xs[k], ys[k], 0};
  }
#endif
  for (; i < count; ++i) {
    const float u = across_[i];
    float at;
    const int sample = SampleAt(phase - u * across, at);
    const float y = Between(table, sample, at);
    points[i] = {(u - 0.5f) * width, (y - 0.3f) * height * 0.7f, 0};
  }
}
