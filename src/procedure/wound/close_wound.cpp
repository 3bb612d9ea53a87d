/*
 * Lets WoundSpread finish first, then sends the clips away; they arrive 1.3 s after the last tap.
 */
#include "procedure/wound/close_wound.h"

#include "platform/tween/tween.h"

VT_REGISTER(CloseWound)

void CloseWound::OnDone() {
  WoundSpread::OnDone();
  Tween::MoveLocalX(gameObject(), slideAwayTo, 0.8f).Ease(Ease::Linear).Delay(0.5f);
}
