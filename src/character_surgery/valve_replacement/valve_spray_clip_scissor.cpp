/*
 * Runs three valve tools on one pattern: a contact that passes Reaches starts the tool's action,
 * and the end of its work calls EnableTool on _valve, with 1 after the spray, 2 after the clips
 * and 3 after the scissors. The spray needs one contact, the clip and the scissors two. Those two
 * tell their contacts apart by isFirstTime, which is false until the first contact and true from
 * then on. Spray and scissors sit on the valve while a routine runs and then go home; the clip
 * hides itself and shows a clamp picture instead.
 */
#include "character_surgery/valve_replacement/valve_spray_clip_scissor.h"

#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/valve_replacement/valve_tools.h"
#include "platform/assets/resources.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/image.h"

VT_REGISTER(VALVE_Spray)
VT_REGISTER(VALVE_Clip)
VT_REGISTER(VALVE_Scissor)

namespace {
constexpr const char* kValve = "damagedValve";
}

// --- spray ----------------------------------------------------------------------

void VALVE_Spray::Reflect(Reflector<VALVE_Spray>& r) {
  r.Field("movingSprayLoc", &VALVE_Spray::movingSprayLoc)
      .Field("spray_Collider", &VALVE_Spray::spray_Collider)
      .Routine("SprayRoutine", &VALVE_Spray::SprayRoutine);
}

void VALVE_Spray::OnBegin() {
  VALVE_Tool::OnBegin();
  if (bottom_tray) bottom_tray->transform()->SetAsLastSibling();
}

void VALVE_Spray::HandPicture(const char* frame) {
  // The frame is added to the end of the path: "spray" with frame "2" loads "spray2".
  if (Image* hand = HS::ImageOf(moving_tool); hand && !movingSprayLoc.empty())
    hand->sprite = Resources::LoadSprite(movingSprayLoc + frame);
}

void VALVE_Spray::OnTriggerEnter2D(GameObject* other) {
  if (!Reaches(other, kValve)) return;
  SitOn(other, {180, 35, 0}, 33);
  spray_Collider = other;
  StartCoroutine(SprayRoutine());
  HideHint();
}

// Takes about 3 s from contact to the next tool: 0.5 s, three puffs of 0.4 s, 1 s and 0.31 s.
Routine VALVE_Spray::SprayRoutine() {
  co_await WaitForSeconds(0.5f);
  for (int puff = 0; puff < 3; ++puff) {
    HandPicture("2");
    // The first puff sounds at its start, the other two at their release 0.2 s later, so the
    // sounds come 0, 0.6 and 1.0 s after the first puff begins.
    if (puff == 0) HS::Cue([](SoundController& sc) { sc.PlaySpray(); });
    if (auto* mist = HS::Child(moving_tool, 0) ? HS::Child(moving_tool, 0)->GetComponent<ParticleSystem>() : nullptr)
      mist->Play();
    co_await WaitForSeconds(0.2f);
    HandPicture("1");
    if (puff > 0) HS::Cue([](SoundController& sc) { sc.PlaySpray(); });
    co_await WaitForSeconds(0.2f);
  }
  Tween::RotateLocalZ(gameObject(), 0, 0.2f).Local().Ease(Ease::Linear);
  co_await WaitForSeconds(1);
  if (_valve) _valve->PlayFinishParticles(spray_Collider);
  // The wait below repeats the 0.31 s given here; change both together, or the next tool opens at
  // the wrong moment.
  ReturnHome(0.3f, 0.31f);
  co_await WaitForSeconds(0.31f);
  if (_valve) _valve->EnableTool(1);
}

// --- clip -----------------------------------------------------------------------

void VALVE_Clip::Reflect(Reflector<VALVE_Clip>& r) {
  r.Field("attachedClips", &VALVE_Clip::attachedClips)
      .Field("isFirstTime", &VALVE_Clip::isFirstTime)
      .Method("Again", &VALVE_Clip::Again);
}

void VALVE_Clip::OnTriggerEnter2D(GameObject* other) {
  if (!Reaches(other, kValve)) return;
  HS::ShowImage(gameObject(), false);
  HS::EnableCollider(gameObject(), false);
  if (!isFirstTime) {
    isFirstTime = true;
    if (!attachedClips.empty()) HS::ShowImage(attachedClips[0], true);
    // The clip comes back for the second clamp.
    Invoke("Again", 0.5f);
  } else {
    gameObject()->SetTag("Untagged");
    canDrag = false;
    if (attachedClips.size() > 1) HS::ShowImage(attachedClips[1], true);
    // Both clamps are on the valve: the clip is back in its slot, finished.
    Tween::Cancel(gameObject(), TweenProperty::Position);
    transform()->SetLocalPosition(returnPosition);
    Invoke("Again", 0.5f);
    if (_valve) _valve->EnableTool(2);
  }
  HideHint();
  HS::Cue([](SoundController& sc) { sc.PlayCollisionSound(); });
}

void VALVE_Clip::Again() {
  HS::ShowImage(gameObject(), true);
  // The picture returns after either clamp, but the collider only if the clip is still usable at
  // that moment.
  if (Usable()) HS::EnableCollider(gameObject(), true);
}

// --- scissor ----------------------------------------------------------------------

void VALVE_Scissor::Reflect(Reflector<VALVE_Scissor>& r) {
  r.Field("isFirstTime", &VALVE_Scissor::isFirstTime)
      .Field("scissor_Collider", &VALVE_Scissor::scissor_Collider)
      .Routine("Cut", &VALVE_Scissor::Cut);
}

void VALVE_Scissor::Blades(bool on) {
  // The blades are children 0 and 1 of moving_tool, each turned by its own TweenRotation while
  // that is enabled; a missing one is skipped.
  for (int i = 0; i < 2; ++i)
    if (auto* snip = HS::Child(moving_tool, i) ? HS::Child(moving_tool, i)->GetComponent<TweenRotation>() : nullptr)
      snip->SetEnabled(on);
}

void VALVE_Scissor::OnTriggerEnter2D(GameObject* other) {
  if (!Reaches(other, kValve)) return;
  // Read before the flag changes, since both the seat on the valve and the number of the cut
  // depend on it.
  const bool first = !isFirstTime;
  if (first) {
    isFirstTime = true;
    SitOn(other, {185, 69, 0}, 66);
  } else {
    SitOn(other, {-147, -32, 0}, 229);
  }
  scissor_Collider = other;
  StartCoroutine(Cut(first ? 1 : 2));
  HideHint();
  HS::Cue([](SoundController& sc) { sc.PlayCollisionSound(); });
}

// Snips for 1 s, goes home and then either re-arms the scissors (cut 1) or opens the next tool
// (cut 2). The number is passed in because isFirstTime is already true during both runs. From
// contact to the end it takes 0.5 + 1.0 + 0.5 + 0.31 = 2.31 s.
Routine VALVE_Scissor::Cut(int cut) {
  co_await WaitForSeconds(0.5f);
  Blades(true);
  HS::Cue([](SoundController& sc) { sc.PlayScissorCuttingSound(); });
  co_await WaitForSeconds(1.0f);
  Blades(false);
  HS::Cue([](SoundController& sc) { sc.StopScissorCuttingSound(); });
  Tween::RotateLocalZ(gameObject(), 0, 0.2f).Local().Ease(Ease::Linear);
  co_await WaitForSeconds(0.5f);
  HS::Cue([](SoundController& sc) { sc.particlesEffect(); });
  if (_valve) _valve->PlayFinishParticles(scissor_Collider);
  ReturnHome(0.3f, 0.31f);
  co_await WaitForSeconds(0.31f);
  if (cut == 1) {
    // Tag and collider come back only after the time for the trip home, ready for the second cut.
    gameObject()->SetTag("Move");
    HS::EnableCollider(gameObject(), true);
    PulseAgain();
  } else if (_valve) {
    _valve->EnableTool(3);
  }
}
