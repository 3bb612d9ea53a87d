#pragma once
// What a pointer event tells a UI element.
#include "platform/engine/math.h"

class GameObject;

struct PointerEventData {
  Vec2 position;        // screen pixels, origin bottom-left
  Vec2 delta;           // since the last event
  Vec2 pressPosition;   // where the press began
  GameObject* pointerPress = nullptr;  // the object that took the press
  bool dragging = false;
};
