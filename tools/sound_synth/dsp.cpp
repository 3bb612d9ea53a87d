/*
 * Computes single samples of oscillators, noise, crackle and envelopes, and runs two kinds of
 * filter sample by sample. The oscillator, noise and envelope functions keep no state, so the
 * caller tracks phase, index and time. The filters carry state from one sample to the next, so
 * each signal needs its own instance, with the cutoff set first and the samples fed in order.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double Fraction(double phase) { return phase - std::floor(phase); }

// Polynomial correction around a jump of height 2 at phase 0 (PolyBLEP).
double Blep(double p, double step) {
  if (step <= 0) return 0;
  // The jump is spread over one step on either side of the wrap: just after it the correction
  // climbs from -1 to 0, just before it from 0 to 1.
  if (p < step) {
    const double t = p / step;
    return t + t - t * t - 1;
  }
  if (p > 1 - step) {
    const double t = (p - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

uint64_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

}  // namespace

double Oscillate(Wave wave, double phase, double step, double duty) {
  const double p = Fraction(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(2 * std::numbers::pi * p);
    case Wave::Square: {
      const double d = std::clamp(duty, 0.01, 0.99);
      const double v = p < d ? 1.0 : -1.0;
      // A narrow pulse sits off centre; shifting it by its mean keeps it centred.
      return v + Blep(p, step) - Blep(Fraction(p - d), step) - (2 * d - 1);
    }
    case Wave::Saw:
      return 2 * p - 1 - Blep(p, step);
    case Wave::Triangle:
      return 1 - 4 * std::abs(p - 0.5);
    case Wave::Noise:
    case Wave::Crackle:
      return 0;  // not periodic; see NoiseAt and CrackleAt
  }
  return 0;
}

double NoiseAt(uint64_t seed, uint64_t index) {
  const uint64_t h = Mix(seed * 0x9e3779b97f4a7c15ULL + index);
  return static_cast<double>(h >> 11) / static_cast<double>(1ULL << 52) - 1.0;
}

double CrackleAt(uint64_t seed, uint64_t index, double density, int sampleRate) {
  const double chance = density / sampleRate;
  const double roll = 0.5 * (NoiseAt(seed, index) + 1);
  if (roll >= chance) return 0;
  // Only low rolls get this far, so reusing the same seed for the height would push every click
  // towards -1.
  return NoiseAt(seed ^ 0x5bd1e995ULL, index);
}

double Envelope::At(double t, double gate) const {
  auto held = [this](double u) {
    if (u < attack) return attack > 0 ? u / attack : 1.0;
    if (decay <= 0) return sustain;
    return sustain + (1 - sustain) * std::pow(0.001, (u - attack) / decay);
  };
  if (t < 0) return 0;
  if (t < gate) return held(t);
  if (release <= 0) return 0;
  const double x = (t - gate) / release;
  if (x >= 1) return 0;
  // The exponential fall is tapered to exactly zero so a note never ends in a click.
  return held(gate) * std::pow(0.001, x) * (1 - x);
}

void OnePole::SetCutoff(double hz, int sampleRate) {
  const double fc = std::clamp(hz, 1.0, sampleRate * 0.49);
  a_ = 1 - std::exp(-2 * std::numbers::pi * fc / sampleRate);
}

double OnePole::LowPass(double x) {
  y_ += a_ * (x - y_);
  return y_;
}

void BandPass::Set(double hz, double q, int sampleRate) {
  // Staying below half the sample rate keeps the tangent finite and positive.
  const double fc = std::clamp(hz, 1.0, sampleRate * 0.49);
  const double g = std::tan(std::numbers::pi * fc / sampleRate);
  k_ = 1 / std::max(q, 0.05);
  a1_ = 1 / (1 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

double BandPass::Process(double x) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  return k_ * v1;  // unity gain at the centre, whatever the width
}
