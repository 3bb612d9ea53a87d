/*
 * Both overloads end in one Tween::Scale request; the named one first spreads its number over all
 * three axes.
 */
#include "platform/tween/scale_ease.h"

TweenHandle ScaleEase::Run(GameObject* object, Vec3 scale, float seconds, Ease ease) {
  return Tween::Scale(object, scale, seconds).Ease(ease);
}

TweenHandle ScaleEase::Run(GameObject* object, float scale, float seconds, std::string_view easeName) {
  return Run(object, {scale, scale, scale}, seconds, Easing::FromName(easeName));
}
