/*
 * Advances real and game time once a frame: at scale 0.5, a 1 s stall adds about 0.17 s of game
 * time.
 */
#include "platform/engine/clock.h"

#include <algorithm>

void Clock::BeginFrame(double realDelta) {
  ++frameCount_;
  unscaledDelta_ = std::max(0.0, realDelta);
  realtime_ += unscaledDelta_;
  delta_ = std::min(unscaledDelta_, maximumDelta_) * timeScale_;
  time_ += delta_;
}

void Clock::BeginSuspendedFrame(double realDelta) {
  ++frameCount_;
  unscaledDelta_ = std::max(0.0, realDelta);
  realtime_ += unscaledDelta_;
  delta_ = 0;
}
