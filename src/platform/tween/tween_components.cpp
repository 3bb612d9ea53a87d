/*
 * Each component blends its from and to values by the factor k and writes the result to the
 * object's transform or picture. The blend is not limited to the two ends, so an overshooting
 * easing shows: from 0 to 100 with k = 1.1 gives 110. Reflect binds the field names to the
 * members.
 */
#include "platform/tween/tween_components.h"

#include "platform/engine/color_target.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween_module.h"

VT_REGISTER(TweenPosition)
VT_REGISTER(TweenScale)
VT_REGISTER(TweenRotation)
VT_REGISTER(TweenAlpha)

void TweenPosition::Reflect(Reflector<TweenPosition>& r) {
  r.Field("from", &TweenPosition::from).Field("to", &TweenPosition::to).Field("worldSpace", &TweenPosition::worldSpace);
}
void TweenPosition::Apply(float k) {
  const Vec3 p = Mathf::LerpUnclamped(from, to, k);
  if (worldSpace) transform()->SetPosition(p);
  else transform()->SetLocalPosition(p);
}

void TweenScale::Reflect(Reflector<TweenScale>& r) {
  r.Field("from", &TweenScale::from).Field("to", &TweenScale::to);
}
void TweenScale::Apply(float k) { transform()->SetLocalScale(Mathf::LerpUnclamped(from, to, k)); }

void TweenRotation::Reflect(Reflector<TweenRotation>& r) {
  r.Field("from", &TweenRotation::from).Field("to", &TweenRotation::to);
}
void TweenRotation::Apply(float k) { transform()->SetLocalEulerAngles(Mathf::LerpUnclamped(from, to, k)); }

void TweenAlpha::Reflect(Reflector<TweenAlpha>& r) {
  r.Field("from", &TweenAlpha::from).Field("to", &TweenAlpha::to);
}
void TweenAlpha::Apply(float k) {
  // Looked up each time: the picture may come and go while the tween runs.
  ColorTarget* target = ColorTargetOf(gameObject());
  // With nothing to colour, this step is skipped and a later one may find a target again.
  if (!target) return;
  // Starts from the current colour so that red, green and blue set elsewhere survive the fade.
  Color c = target->GetColor();
  // Opacity is the one value held to 0..1, since an overshoot to 1.09 has no meaning here.
  c.a = Mathf::Clamp01(Mathf::LerpUnclamped(from, to, k));
  target->SetColor(c);
}
