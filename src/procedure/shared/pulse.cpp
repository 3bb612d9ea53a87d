/*
 * Starts and stops a piece's scale tween, whose from value keeps the resting size.
 */
#include "procedure/shared/pulse.h"

#include "platform/engine/engine.h"
#include "platform/tween/tween_components.h"

void Pulse::Set(GameObject* piece, bool on) {
  TweenScale* pulse = piece ? piece->GetComponent<TweenScale>() : nullptr;
  // A second switch-on would otherwise take a size in mid-beat as the rest, say 1.05 instead of 1.
  if (!pulse || pulse->enabled() == on) return;
  if (on) {
    Vec3 rest = piece->transform()->localScale();
    pulse->from = rest;
    pulse->to = {rest.x * 1.1f, rest.y * 1.1f, rest.z};
    pulse->SetEnabled(true);
  } else {
    pulse->SetEnabled(false);
    piece->transform()->SetLocalScale(pulse->from);
  }
}
