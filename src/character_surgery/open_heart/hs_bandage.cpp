/*
 * Covers one place with a strip for each accepted contact. The trigger callback takes the tool out
 * of play and docks it on the place, then a coroutine sweeps the tool across while the place's own
 * picture fills up. The same coroutine sends the tool back to its slot and uses the running count
 * to decide when the level is won.
 */
#include "character_surgery/open_heart/hs_bandage.h"

#include <algorithm>

#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/open_heart/hs_tools.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(HS_Bandage)

void HS_Bandage::Reflect(Reflector<HS_Bandage>& r) {
  r.Field("bandaged", &HS_Bandage::bandaged).Routine("BandageAnimation", &HS_Bandage::BandageAnimation);
}

void HS_Bandage::ShowCarried() { HS::ShowImage(moving_tool, true); }

void HS_Bandage::OnTriggerEnter2D(GameObject* other) {
  if (!Usable() || !other || !other->CompareTag("BandageColliderTag")) return;
  // Nothing here turns this collider on again, so a place takes a single strip.
  HS::EnableCollider(other, false);
  gameObject()->SetTag("Untagged");
  HS::EnableCollider(gameObject(), false);
  canBegin = false;
  canDrag = false;
  transform()->SetParent(other->transform(), true);
  other->transform()->SetAsLastSibling();
  Tween::MoveLocal(gameObject(), {0, 0, 0}, 0.1f);
  HS::ShowImage(HS::Child(other, 0), false);
  StartCoroutine(BandageAnimation(other));
}

Routine HS_Bandage::BandageAnimation(GameObject* place) {
  ++bandaged;
  Image* strip = HS::ImageOf(place);
  co_await WaitForSeconds(0.5f);
  Tween::MoveLocal(gameObject(), {-135, -18, 0}, 0.1f).Ease(Ease::Linear);
  HS::Cue([](SoundController& sc) { sc.PlayBandageSound(); });
  co_await WaitForSeconds(0.1f);
  co_await WaitForSeconds(0.1f);
  if (strip) strip->SetEnabled(true);
  // From an empty strip, six steps reach 0.9 and the seventh is capped at 1. The passes last 1.3 s
  // together, longer than the 0.8 s sweep.
  for (int i = 0; i < 11; ++i) {
    if (strip) strip->fillAmount = std::min(1.0f, strip->fillAmount + 0.15f);
    Tween::MoveLocal(gameObject(), {325, 35, 0}, 0.8f).Ease(Ease::Linear);
    co_await WaitForSeconds(i < 10 ? 0.1f : 0.3f);
  }
  gameObject()->SetTag("MoveToolTag");
  BackToSlot();
  HS::EnableCollider(gameObject(), true);
  Tween::MoveLocal(gameObject(), returnPosition, 0.25f);
  Invoke("ChangeImages", 0.25f);
  Invoke("EnableTool", 0.25f);
  if (bandaged == 7) {
    if (HS_Tools* tools = HS::Director()) {
      tools->PlayFinishParticles(place->parent(), 0, -130, -10);
      tools->Invoke("ShowWellDonePopup", 2);
    }
  }
}
