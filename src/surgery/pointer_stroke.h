#pragma once
// The one way the surgery pieces read the pointer: where it is in the world
// (at depth 10 in front of the main camera, where the canvas lies too), and a
// one-finger stroke followed frame by frame for cuts, marker lines and
// stitches. Only the first finger counts; a second one is ignored.
#include "platform/engine/math.h"

// The world point under the pointer, at depth 10 in front of the main camera.
Vec3 PointerWorldPoint();
// The same for a point of the screen.
Vec3 ScreenWorldPoint(Vec2 screen);
// The first finger leaves the screen this frame.
bool PointerLifted();

class PointerStroke {
 public:
  enum class Phase { None, Began, Moved, Held, Ended };

  // Reads this frame's first finger; call once a frame.
  Phase Update();

  Phase phase() const { return phase_; }
  bool began() const { return phase_ == Phase::Began; }
  bool moved() const { return phase_ == Phase::Moved; }
  // The finger is on the screen this frame (the frame it lands included).
  bool down() const { return phase_ == Phase::Began || phase_ == Phase::Moved || phase_ == Phase::Held; }
  bool ended() const { return phase_ == Phase::Ended; }
  Vec3 point() const { return point_; }   // world, this frame
  Vec3 start() const { return start_; }   // world, where the stroke began
  Vec2 screen() const { return screen_; }

 private:
  Phase phase_ = Phase::None;
  Vec3 point_, start_;
  Vec2 screen_;
};
