#pragma once
// How far into its clip a voice is, on real time (sounds do not slow down
// with the game clock), with pauses left out.
#include <cmath>

struct PlaybackClock {
  double start = 0;
  double pausedAt = -1;   // real time of the pause; -1 while running
  double pausedTotal = 0;

  bool paused() const { return pausedAt >= 0; }
  void Pause(double now) { if (!paused()) pausedAt = now; }
  void Resume(double now) {
    if (!paused()) return;
    pausedTotal += now - pausedAt;
    pausedAt = -1;
  }
  double Elapsed(double now) const { return (paused() ? pausedAt : now) - start - pausedTotal; }
  // The position in a clip of this length; a looping clip wraps around.
  float Position(double now, float length, bool loop) const {
    const double e = Elapsed(now);
    if (length <= 0) return 0;
    if (loop) return static_cast<float>(std::fmod(e, static_cast<double>(length)));
    return static_cast<float>(e < length ? e : length);
  }
};
