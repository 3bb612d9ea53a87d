/*
 * Runs two treatments that advance in small steps. The laser itself only blinks and counts: each
 * fat piece lowers its own opacity while touched, then messages FatRemoved to the laser, which
 * goes home after the third. The injection tool locks onto an injury, and from then on drag events
 * drive StrokeStep instead of moving it. A full dose messages the injury and starts ReturnHome,
 * where the count decides between a refill and a report to the manager.
 */
#include "character_surgery/heart_repair/her_laser_injection.h"

#include "character_surgery/open_heart/hs_common.h"
#include "surgery/pointer_stroke.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider2d.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(HER_Laser)
VT_REGISTER(HER_Fat)
VT_REGISTER(HER_InjectionToolDrag)
VT_REGISTER(HER_InjectionInjury)

namespace {
void ToFront(GameObject* tool) {
  if (GameObject* parent = tool->parent()) parent->transform()->SetAsLastSibling();
}
}  // namespace

// --- laser ------------------------------------------------------------------------

void HER_Laser::Reflect(Reflector<HER_Laser>& r) {
  r.Field("imgLaserOn", &HER_Laser::imgLaserOn)
      .Field("isEnter", &HER_Laser::isEnter)
      .Field("removeFatCount", &HER_Laser::removeFatCount)
      .Method("FatRemoved", &HER_Laser::FatRemoved);
}

void HER_Laser::OnPress() { ToFront(gameObject()); }

void HER_Laser::OnTriggerEnter2D(GameObject* other) {
  if (!other || !other->CompareTag("_HeartFat")) return;
  isEnter = true;
  // Ends a loop left from an earlier contact; otherwise two loops would switch the same light
  // against each other.
  StopBlink();
  blink_ = StartCoroutine(Blink());
  HS::Cue([](SoundController& sc) { sc.PlayLaserSound(); });
}

void HER_Laser::OnTriggerExit2D(GameObject* other) {
  if (!other || !other->CompareTag("_HeartFat")) return;
  isEnter = false;
  StopBlink();
  // The loop may have been stopped in its dark half, so the light is put back on.
  if (imgLaserOn) imgLaserOn->SetEnabled(true);
  HS::Cue([](SoundController& sc) { sc.StopLaserSound(); });
}

void HER_Laser::StopBlink() {
  if (blink_) StopCoroutine(blink_);
  blink_ = 0;
}

// One cycle is 0.1 s lit and 0.1 s dark, and isEnter is checked once per cycle.
Routine HER_Laser::Blink() {
  while (isEnter) {
    if (imgLaserOn) imgLaserOn->SetEnabled(true);
    co_await WaitForSeconds(0.1f);
    if (imgLaserOn) imgLaserOn->SetEnabled(false);
    co_await WaitForSeconds(0.1f);
  }
}

// Sent by a fat piece when it is burnt away. The count is raised before the comparison, so the
// third piece locks the tool and sends it home.
void HER_Laser::FatRemoved() {
  isEnter = false;
  StopBlink();
  if (++removeFatCount == 3) {
    canMove = false;
    StartCoroutine(ReturnHome());
  }
}

Routine HER_Laser::ReturnHome() {
  // The finger may still hold it: the hold hint goes with it.
  ShowHint(false);
  GoHome(0.3f);
  HandPicture(false);
  co_await WaitForSeconds(0.5f);
  Tell(manager, "FatRemoved");
}

void HER_Fat::Reflect(Reflector<HER_Fat>& r) {
  r.Field("hint", &HER_Fat::hint)
      .Field("particle", &HER_Fat::particle)
      .Field("imgOfFat", &HER_Fat::imgOfFat)
      .Field("a", &HER_Fat::a)
      .Field("isDone", &HER_Fat::isDone);
}

// Burning goes by contact callbacks, not by seconds: each takes 0.01 off, so going from 1 to below
// 0.1 needs about 90 of them. The short tween smooths the steps.
void HER_Fat::OnTriggerStay2D(GameObject* other) {
  if (isDone || !other || other->name() != "LaserFatBurner") return;
  if (imgOfFat) Tween::Alpha(imgOfFat->gameObject(), a, 0.2f).IgnoreTimeScale();
  a -= 0.01f;
  if (a < 0.1f) {
    // Set before the message, so each piece reports to the laser once even if contact goes on.
    isDone = true;
    other->SendMessage("FatRemoved");
    if (hint) hint->SetActive(false);
    if (particle) particle->SetActive(true);
    HS::Cue([](SoundController& sc) { sc.particlesEffect(); });
  }
}

// --- injection ----------------------------------------------------------------------

void HER_InjectionToolDrag::Reflect(Reflector<HER_InjectionToolDrag>& r) {
  r.Field("hint", &HER_InjectionToolDrag::hint)
      .Field("injectionHandle", &HER_InjectionToolDrag::injectionHandle)
      .Field("syrumGO", &HER_InjectionToolDrag::syrumGO)
      .Field("fillAmountSyrum", &HER_InjectionToolDrag::fillAmountSyrum)
      .Field("count", &HER_InjectionToolDrag::count)
      .Field("isCollided", &HER_InjectionToolDrag::isCollided)
      .Field("canInject", &HER_InjectionToolDrag::canInject)
      .Field("previousY", &HER_InjectionToolDrag::previousY)
      .Field("currentY", &HER_InjectionToolDrag::currentY);
}

void HER_InjectionToolDrag::Start() {
  // Remembers the plunger's resting place, to which ReturnHome resets it between injuries.
  if (injectionHandle) handlePos = injectionHandle->transform()->localPosition();
  if (syrumGO) imgOfSyrum = syrumGO->GetComponent<Image>();
}

void HER_InjectionToolDrag::ObjectBeginDrag() {
  if (!canMove) return;
  isBegin = true;
  transform()->SetPosition(PointerWorldPoint());
  HandPicture(true);
  EnableOwnCollider(true);
  Pulse(false);
  if (hint) hint->SetActive(true);
  ToFront(gameObject());
}

// Works in two modes: before landing the tool follows the finger, held 30 above it; after landing
// the same drag can carry on as the injecting stroke.
void HER_InjectionToolDrag::ObjectDrag() {
  if (canMove && isBegin) {
    const Vec3 mouse = Input::mousePosition();
    transform()->SetPosition(ScreenWorldPoint({mouse.x, mouse.y + 30}));
  } else if (!canMove && canInject) {
    StrokeStep();
  }
}

void HER_InjectionToolDrag::ObjectPointerDown() {
  // A new press measures from where the finger is now, not from where an earlier stroke ended.
  if (isCollided && canInject) previousY = Input::mousePosition().y;
}

void HER_InjectionToolDrag::ObjectPointerUp() {
  // Once landed, lifting the finger leaves the tool in the injury, and a later press can continue
  // the dose.
  if (!canMove) return;
  if (stationaryParent) transform()->SetParent(stationaryParent->transform(), true);
  GoHome(0.3f);
  HandPicture(false);
  // Stays off until the next drag begins, so the tool cannot land on an injury while flying home.
  EnableOwnCollider(false);
  Pulse(true);
  if (hint) hint->SetActive(false);
}

void HER_InjectionToolDrag::OnTriggerEnter2D(GameObject* other) {
  if (!canMove || !other || !other->CompareTag("_InjectionInjury")) return;
  if (hint) hint->SetActive(false);
  imgOfother = other->GetComponent<Image>();
  injury_ = other;
  transform()->SetParent(other->transform(), true);
  EnableOwnCollider(false);
  // Together with canInject below, this switches ObjectDrag from moving to stroking.
  canMove = false;
  Tween::MoveLocal(gameObject(), {-112, 128, 0}, 0.5f).Ease(Ease::Linear);
  Tween::RotateLocalZ(gameObject(), 221, 0.5f).Ease(Ease::Linear);
  ++count;
  HS::Cue([](SoundController& sc) { sc.PlayCollisionSound(); });
  isCollided = true;
  canInject = true;
}

// Each upward drag event counts as one step, however far the finger moved. About 70 steps pass the
// 0.7 limit; an injury that began opaque is then near 0.3 opacity, and the rest is cleared at
// once.
void HER_InjectionToolDrag::StrokeStep() {
  currentY = Input::mousePosition().y;
  // previousY is left alone here, so after sinking, the finger must rise above its highest point
  // before steps count again, unless it presses anew.
  if (!(currentY > previousY)) return;
  fillAmountSyrum += 0.01f;
  if (imgOfother) {
    Color c = imgOfother->color;
    imgOfother->color = {1, 1, 1, c.a - 0.01f};
  }
  if (injectionHandle) {
    Vec3 p = injectionHandle->transform()->localPosition();
    injectionHandle->transform()->SetLocalPosition({p.x, p.y - 1, p.z});
  }
  if (imgOfSyrum) imgOfSyrum->fillAmount = fillAmountSyrum;
  if (fillAmountSyrum > 0.7f) {
    // Stops later drag events from finishing the same dose twice.
    canInject = false;
    if (imgOfother) imgOfother->color = {1, 1, 1, 0};
    if (injury_) injury_->SendMessage("EnableParticle");
    StartCoroutine(ReturnHome());
  }
  previousY = currentY;
}

Routine HER_InjectionToolDrag::ReturnHome() {
  canMove = false;
  HandPicture(false);
  if (stationaryParent) transform()->SetParent(stationaryParent->transform(), true);
  Tween::RotateLocalZ(gameObject(), 0, 0.5f);
  GoHome(0.3f);
  // Outlasts both the 0.5 s turn and the 0.3 s flight, so the refill happens with the tool at
  // rest.
  co_await WaitForSeconds(1);
  EnableOwnCollider(false);
  isCollided = false;
  Pulse(false);
  canMove = false;
  // Counts 1 and 2 restore the plunger, the syrum and the ability to drag. At 3 the tool stays
  // locked with its collider and pulse off, and the manager is told.
  if (count < 3) {
    canInject = false;
    isBegin = false;
    if (injectionHandle) injectionHandle->transform()->SetLocalPosition(handlePos);
    Pulse(true);
    EnableOwnCollider(true);
    fillAmountSyrum = 0;
    if (imgOfSyrum) imgOfSyrum->fillAmount = 0;
    canMove = true;
  } else {
    Tell(manager, "InjectionDone");
  }
}

void HER_InjectionInjury::Reflect(Reflector<HER_InjectionInjury>& r) {
  r.Field("hint", &HER_InjectionInjury::hint)
      .Field("particle", &HER_InjectionInjury::particle)
      .Method("EnableParticle", &HER_InjectionInjury::EnableParticle);
}

void HER_InjectionInjury::Awake() { _boxCollider2D = GetComponent<BoxCollider2D>(); }

// Recognises the tool by its object name, so renaming that object breaks this. The collider goes
// off so that a treated injury is not hit again.
void HER_InjectionInjury::OnTriggerEnter2D(GameObject* other) {
  if (!other || other->name() != "InjectionTool") return;
  if (hint) hint->SetActive(false);
  if (_boxCollider2D) _boxCollider2D->SetEnabled(false);
}

void HER_InjectionInjury::EnableParticle() {
  if (particle) particle->SetActive(true);
  HS::Cue([](SoundController& sc) { sc.particlesEffect(); });
}
