#pragma once
// The one-call scale animation of popups (the character screen's unlock
// offer): scale an object to a size over some seconds with an easing. It is a
// scale tween, so any later scale request on the object replaces it.
#include <string_view>

#include "platform/tween/tween.h"

struct ScaleEase {
  static TweenHandle Run(GameObject* object, Vec3 scale, float seconds, Ease ease);
  static TweenHandle Run(GameObject* object, float scale, float seconds, std::string_view easeName);
};
