/*
 * Burns blockage pieces away while the laser touches them. The trigger callbacks keep isCollided,
 * and while it is set Update runs the timer down and Blink flickers the beam. Once the timer has
 * run out, the next stay callback removes the piece and refills the timer. When the count of burnt
 * pieces equals the close-up's laser_coll, Done puts the tool away.
 */
#include "character_surgery/heart_blockage/hb_laser.h"

#include "character_surgery/heart_blockage/hb_manager.h"
#include "character_surgery/open_heart/hs_common.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(HB_Laser)

void HB_Laser::Reflect(Reflector<HB_Laser>& r) {
  r.Field("laser_hints", &HB_Laser::laser_hints)
      .Field("beam", &HB_Laser::beam)
      .Field("isCollided", &HB_Laser::isCollided)
      .Field("timer", &HB_Laser::timer)
      .Field("collision_no", &HB_Laser::collision_no)
      .Field("total_collisions", &HB_Laser::total_collisions)
      .Method("Done", &HB_Laser::Done)
      .Routine("Blink", &HB_Laser::Blink);
}

namespace {
constexpr const char* kTargetTag = "LaserColliderTag";
}

void HB_Laser::Start() {
  HB_Tool::Start();
  if (!beam) beam = HS::ImageOf(HS::Child(moving_tool, 0));
}

void HB_Laser::Update() {
  // Leaving a piece pauses the timer without resetting it: two seconds of contact, a break and one
  // more second use up the three.
  if (isCollided) timer -= Time::deltaTime();
}

void HB_Laser::OnBegin() { Tween::RotateLocalZ(gameObject(), 90, 0.25f).Local(); }
void HB_Laser::OnEnd() { Tween::RotateLocalZ(gameObject(), 0, 0.25f).Local(); }

void HB_Laser::OnTriggerStay2D(GameObject* other) {
  if (!other || !other->CompareTag(kTargetTag)) return;
  // Stay callbacks repeat during contact, so the flag lets the sound and Blink start once per
  // touch.
  if (!isCollided) {
    isCollided = true;
    StartCoroutine(Blink());
    HS::Cue([](SoundController& sc) { sc.PlayLaserSound(); });
  }
  if (timer > 0) return;

  HS::Cue([](SoundController& sc) {
    sc.StopLaserSound();
    sc.particlesEffect();
  });
  ++collision_no;
  // The total comes from the close-up that holds the burnt piece; without an HB_PopupInfo the
  // previous value stays.
  if (auto* info = CloseUpOf(other) ? CloseUpOf(other)->GetComponent<HB_PopupInfo>() : nullptr)
    total_collisions = info->laser_coll;
  // Switched off before the shrink, so the piece cannot go on burning while it disappears.
  HS::EnableCollider(other, false);
  Tween::Scale(other, {0, 0, 0}, 0.2f).Local().Ease(Ease::Linear);
  isCollided = false;
  timer = 3;
  HideMark(other);
  // With a laser_coll of 2, the first piece brings the count to 1 and the laser stays in use; the
  // second brings it to 2 and schedules Done, just after the 0.2 second shrink.
  if (total_collisions == collision_no) {
    gameObject()->SetTag("Untagged");
    Invoke("Done", 0.3f);
  }
}

void HB_Laser::OnTriggerExit2D(GameObject* other) {
  if (!other || !other->CompareTag(kTargetTag)) return;
  isCollided = false;
  HS::Cue([](SoundController& sc) { sc.StopLaserSound(); });
}

// Each round ends with the beam switched on, so it is left visible when contact stops. The flag is
// read once per 0.2 second round.
Routine HB_Laser::Blink() {
  while (isCollided) {
    if (beam) beam->SetEnabled(false);
    co_await WaitForSeconds(0.1f);
    if (beam) beam->SetEnabled(true);
    co_await WaitForSeconds(0.1f);
  }
}

void HB_Laser::Done() {
  // Undoes the quarter turn that OnBegin gave the tool.
  Tween::RotateLocalZ(gameObject(), 0, 0.25f).Local();
  Finish();
}
