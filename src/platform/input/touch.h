#pragma once
// One finger on the screen, as the game reads it in a frame.
#include "platform/engine/math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;        // small and stable while the finger is down
  Vec2 position;           // screen pixels, origin bottom-left, y up
  Vec2 deltaPosition;      // since the last frame
  float deltaTime = 0;     // seconds since the last frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};
