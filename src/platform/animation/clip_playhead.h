#pragma once
// Where a playing clip is, and which of its events a stretch of time passes:
// each event once per pass through its time (each loop, each way of a
// ping-pong), in time order, however many a long frame jumps over.
#include <vector>

#include "platform/animation/animation_clip.h"

class ClipPlayhead {
 public:
  void Start(const AnimationClip& clip);
  // Moves on by dt seconds of clip time; passed gets the events reached, in order.
  void Advance(double dt, std::vector<const AnimationEvent*>& passed);

  // The clip time to show now.
  float sampleTime() const;
  // A clip played once has reached its end.
  bool finished() const;
  double elapsed() const { return elapsed_; }

 private:
  void Passed(double from, double to, bool includeFrom, std::vector<const AnimationEvent*>& passed) const;

  const AnimationClip* clip_ = nullptr;
  double elapsed_ = 0;   // since the start, not wrapped
  bool begun_ = false;   // events at time 0 are due on the first advance
};
