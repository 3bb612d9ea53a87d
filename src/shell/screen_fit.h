#pragma once
// The arithmetic shared by the screen-fitting behaviours: how large a sprite
// must be to span the camera's view.
#include "platform/engine/math.h"

class Behaviour;

struct ScreenFit {
  float viewHeight = 0;  // world units: twice the camera's orthographic size
  float aspect = 0;      // screen width / height in pixels

  float viewWidth() const { return viewHeight * aspect; }
  // Both proportions kept, the sprite as wide as the view; z is 0.
  Vec3 ToWidth(Vec2 spriteSize) const;
  Vec3 ToHeight(Vec2 spriteSize) const;
  // Stretched to fill the view exactly; z stays 1.
  Vec3 Fill(Vec2 spriteSize) const;

  // The main camera's view and the screen now; false when there is no camera
  // or no screen size yet.
  static bool Current(ScreenFit& out);
  // The size in canvas units, on the screen now, of the root canvas the
  // behaviour's object is on (a 1080-unit-high screen when there is none).
  static Vec2 CanvasSizeOf(const Behaviour& b);
  // The size at scale 1 of the sprite drawn on the behaviour's own object;
  // false when it has no sprite renderer or no sprite.
  static bool SpriteSizeOf(const Behaviour& b, Vec2& size);
};

// The fitting behaviours fit again when the window changes size (a phone's
// screen never does).
class ScreenWatch {
 public:
  // True the first time it is asked and whenever the screen size differs
  // from the last time.
  bool Changed();

 private:
  int width_ = -1, height_ = -1;
};
