#pragma once
// Which user-interface objects are under a screen point, for the pointer
// dispatch: only active graphics with raycastTarget set, topmost first (a
// higher canvas sortingOrder first, then what draws later: children above
// their parents, later siblings above earlier ones).
#include <vector>

#include "platform/engine/math.h"

class GameObject;

struct UiRaycast {
  // screenPoint: pixels, origin at the bottom left.
  static std::vector<GameObject*> Hit(Vec2 screenPoint);
  // The topmost of them, or null; the rest are not sorted.
  static GameObject* First(Vec2 screenPoint);
  // Where a finger would touch the object on screen: the centre of its
  // rectangle (a UI object) or its position (anything else).
  static bool ScreenPointOf(const GameObject* object, Vec2& out);
};
