/*
 * Pulses an icon and opens its link. While the component is enabled, a repeating call starts one
 * coroutine per tick, which scales the icon up and then back.
 */
#include "services/cross_promo_script.h"

#include "platform/tween/tween.h"

VT_REGISTER(CrossPromoScript)

void CrossPromoScript::Reflect(Reflector<CrossPromoScript>& r) {
  r.Field("defaultScale", &CrossPromoScript::defaultScale)
      .Field("enlargedScale", &CrossPromoScript::enlargedScale)
      .Field("anim", &CrossPromoScript::anim)
      .Field("startWait", &CrossPromoScript::startWait)
      .Field("repeatDelay", &CrossPromoScript::repeatDelay)
      .Field("link", &CrossPromoScript::link)
      .Method("AnimateIcon", &CrossPromoScript::AnimateIcon)
      .Method("OpenLink", &CrossPromoScript::OpenLink)
      .Routine("AnimateIconE", &CrossPromoScript::AnimateIconE);
}

void CrossPromoScript::OnEnable() { InvokeRepeating("AnimateIcon", startWait, repeatDelay); }
// Stops further ticks; OnEnable begins again with the full startWait.
void CrossPromoScript::OnDisable() { CancelInvoke("AnimateIcon"); }

void CrossPromoScript::AnimateIcon() { StartCoroutine(AnimateIconE()); }

Routine CrossPromoScript::AnimateIconE() {
  GameObject* icon = gameObject();
  Tween::Scale(icon, {enlargedScale, enlargedScale, 1}, 0.15f).Ease(anim).IgnoreTimeScale();
  // Lasts exactly as long as the first tween, so the halves never overlap. Tweens and wait ignore
  // the time scale, so a jump under way finishes even in a stopped game.
  co_await WaitForSecondsRealtime(0.15f);
  Tween::Scale(icon, {defaultScale, defaultScale, 1}, 0.15f).Ease(anim).IgnoreTimeScale();
}

void CrossPromoScript::OpenLink() {
  if (!link.empty()) Application::OpenURL(link);
}
