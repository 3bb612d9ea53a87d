#pragma once

#include <cstdint>

// The building blocks of every sound: band-limited oscillators, an ADSR
// envelope and simple filters. Phases are in cycles, times in seconds.

enum class Wave { Sine, Square, Saw, Triangle, Noise, Crackle };

// One sample of a periodic wave at `phase` (any real number; only the
// fraction counts). `step` is the phase advance per sample, used to smooth
// the jumps of square and saw so high notes do not alias.
double Oscillate(Wave wave, double phase, double step, double duty);

// A stateless random value in [-1, 1) for sample `index`, so noise is the same
// on every run and a loop-long noise repeats exactly with its index.
double NoiseAt(uint64_t seed, uint64_t index);

// Sparse clicks of random height: `density` clicks per second on average.
double CrackleAt(uint64_t seed, uint64_t index, double density, int sampleRate);

struct Envelope {
  double attack = 0.002;
  double decay = 0;  // time to fall (by 60 dB) towards sustain
  double sustain = 1;  // recipes: defaults to 0 when a decay is given, a hit that dies away
  double release = 0.02;  // time to fall (by 60 dB) to silence after the gate

  // Level at time t after the note starts, for a note held for `gate` seconds.
  double At(double t, double gate) const;
};

// A one-pole low-pass; the high-pass is its complement.
class OnePole {
 public:
  void SetCutoff(double hz, int sampleRate);
  double LowPass(double x);
  double HighPass(double x) { return x - LowPass(x); }

 private:
  double a_ = 1;
  double y_ = 0;
};

// A state-variable band-pass (trapezoidal form, stable at any cutoff), for
// the hollow, airy sound of wooshes and hisses.
class BandPass {
 public:
  void Set(double hz, double q, int sampleRate);
  double Process(double x);

 private:
  double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
  double ic1_ = 0, ic2_ = 0;
};
