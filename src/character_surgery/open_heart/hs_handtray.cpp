/*
 * Slides the hand tray in and out with one position tween, played forwards or in reverse after a
 * delay. Other tools start the coroutines or call the plain methods, which prepare what the tray
 * carries.
 */
#include "character_surgery/open_heart/hs_handtray.h"

#include "character_surgery/open_heart/heart_animation.h"
#include "character_surgery/open_heart/hs_common.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/image.h"

VT_REGISTER(HS_Handtray)

void HS_Handtray::Reflect(Reflector<HS_Handtray>& r) {
  r.Field("tween", &HS_Handtray::tween)
      .Field("heart", &HS_Handtray::heart)
      .Field("skeleton", &HS_Handtray::skeleton)
      .Field("SkeletonBackCollider", &HS_Handtray::SkeletonBackCollider)
      .Method("ChangeHeart", &HS_Handtray::ChangeHeart)
      .Method("BringTrayWithSkeleton", &HS_Handtray::BringTrayWithSkeleton)
      .Routine("BringTray", &HS_Handtray::BringTray)
      .Routine("TrayBack", &HS_Handtray::TrayBack);
}

Routine HS_Handtray::BringTray(float delay) {
  co_await WaitForSeconds(delay);
  if (tween) {
    tween->SetEnabled(true);
    tween->PlayForward();
  }
  HS::Cue([](SoundController& sc) { sc.PlayJhilriSound(); });
}

// The tray's collider comes back on here, after BringTrayWithSkeleton has switched it off.
Routine HS_Handtray::TrayBack(float delay) {
  co_await WaitForSeconds(delay);
  if (tween) tween->PlayReverse();
  HS::EnableCollider(gameObject(), true);
  HS::Cue([](SoundController& sc) { sc.PlayJhilriSound(); });
}

void HS_Handtray::ChangeHeart() {
  if (!heart) return;
  if (auto* animation = heart->gameObject()->GetComponent<Heart_Animation>()) animation->ChangeToFreshHeart();
}

// The tray's own collider goes off while the rib cage on it becomes the thing to drag. Its tag,
// collider and home are set at once, a second before the tray starts to slide.
void HS_Handtray::BringTrayWithSkeleton() {
  HS::EnableCollider(gameObject(), false);
  if (skeleton) {
    skeleton->SetActive(true);
    HS::EnableCollider(skeleton, true);
    skeleton->SetTag("MoveToolTag");
  }
  HS::EnableCollider(SkeletonBackCollider, true);
  StartCoroutine(BringTray(1));
}
