/*
 * Keeps a running points total in the store and mirrors it in a label that swells briefly when
 * points are added.
 */
#include "character_surgery/hud/xp.h"

#include <string>

#include "platform/store/store.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "shell/my_constants.h"

VT_REGISTER(XP)

void XP::Reflect(Reflector<XP>& r) {
  r.Field("XPtext", &XP::XPtext).Method("IncreaseXP", &XP::IncreaseXP).Routine("XPAnim", &XP::XPAnim);
}

void XP::Awake() {
  if (!XPtext) XPtext = GetComponent<Text>();
}

void XP::Start() { Show(Store::GetInt(MyConstants::XP, 0)); }

void XP::Show(int points) {
  if (XPtext) XPtext->text = std::to_string(points);
}

void XP::IncreaseXP() {
  // Builds on the stored total, not on the label: 40 becomes 50 even when there is no text to show
  // it.
  const int points = Store::GetInt(MyConstants::XP, 0) + 10;
  Store::SetInt(MyConstants::XP, points);
  Show(points);
  StartCoroutine(XPAnim());
}

Routine XP::XPAnim() {
  if (!XPtext) co_return;
  GameObject* label = XPtext->gameObject();
  Tween::Scale(label, {2, 2, 2}, 0.15f).Ease(Ease::Linear);
  // Longer than the 0.15 s growth, so the label reaches double size before it shrinks.
  co_await WaitForSeconds(0.2f);
  Tween::Scale(label, {1, 1, 1}, 0.15f).Ease(Ease::Linear);
}
