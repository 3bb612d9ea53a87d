#pragma once
// One thing the player did, queued as it came (from the window or a play
// script) and turned into the frame's input at the start of the next frame.
#include <cstdint>

#include "platform/engine/math.h"
#include "platform/input/key_code.h"

enum class PointerSource { Mouse, Finger };

struct RawInput {
  enum class Kind { Down, Move, Up, Leave, KeyDown, KeyUp, Focus };
  Kind kind = Kind::Move;
  PointerSource source = PointerSource::Mouse;
  int64_t id = 0;      // mouse button (0 left, 1 right, 2 middle) or finger
  Vec2 position;       // screen pixels
  KeyCode key = KeyCode::None;
  bool focused = true;
  bool hasPosition = true;  // a lift from a play script happens where the finger is
};
