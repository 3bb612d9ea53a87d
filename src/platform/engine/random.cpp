/*
 * All draws share one generator, so the seed and the order of calls together fix the sequence.
 */
#include "platform/engine/random.h"

#include <cmath>
#include <random>

namespace {
std::mt19937& Source() {
  static std::mt19937 source(12345u);
  return source;
}
}  // namespace

void Random::InitState(uint32_t seed) { Source().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Source());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // The distribution leaves out its upper bound, so the next float above max is passed instead.
  std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1.0f));
  float v = d(Source());
  return v > max ? max : v;
}

float Random::value() { return Range(0.0f, 1.0f); }
