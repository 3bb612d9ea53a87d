#pragma once
// The game's random numbers: one seeded source, so a headless run with the
// same seed plays the same game.
#include <cstdint>

struct Random {
  static void InitState(uint32_t seed);
  // A whole number in [min, max); min when max <= min.
  static int Range(int min, int max);
  // A float in [min, max], both ends included.
  static float Range(float min, float max);
  static float value();  // in [0, 1]
};
