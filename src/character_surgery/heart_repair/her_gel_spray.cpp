/*
 * Takes two squeezable tools from landing on a target to their return, and fades the targets they
 * treat. A contact with the right tag calls Land, which locks the tool and makes it a child of the
 * target; a coroutine then plays the squeeze and messages the target by method name. ReturnHome
 * reads the count that Land raised, and either unlocks the tool for another target or reports to
 * the manager. The targets show their sparkle through a delayed EnableParticle.
 */
#include "character_surgery/heart_repair/her_gel_spray.h"

#include "character_surgery/open_heart/hs_common.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(HER_SqueezeTool)
VT_REGISTER(HER_GelTube)
VT_REGISTER(HER_SprayTool)
VT_REGISTER(HER_TreatedSpot)
VT_REGISTER(HER_TubeInjury)
VT_REGISTER(HER_SprayDirt)

void HER_SqueezeTool::Reflect(Reflector<HER_SqueezeTool>& r) {
  r.Field("simpleMoveable", &HER_SqueezeTool::simpleMoveable)
      .Field("pressedMoveable", &HER_SqueezeTool::pressedMoveable)
      .Field("otherGO", &HER_SqueezeTool::otherGO)
      .Field("count", &HER_SqueezeTool::count);
}

// Swaps the two hand pictures, so one shows while the other is hidden.
void HER_SqueezeTool::Squeezed(bool pressed) {
  if (simpleMoveable) simpleMoveable->SetActive(!pressed);
  if (pressedMoveable) pressedMoveable->SetActive(pressed);
}

// The count goes up on contact, before the treatment has played, so ReturnHome already sees the
// current target included. Clearing canMove keeps another contact from landing the tool again
// until ReturnHome sets it.
void HER_SqueezeTool::Land(GameObject* target) {
  EnableOwnCollider(false);
  HS::EnableCollider(target, false);
  otherGO = target;
  canMove = false;
  ++count;
  transform()->SetParent(target->transform(), true);
}

// --- gel tube ----------------------------------------------------------------------

void HER_GelTube::Reflect(Reflector<HER_GelTube>& r) { r.Method("MoveBack", &HER_GelTube::MoveBack); }

void HER_GelTube::OnPress() {
  if (GameObject* parent = gameObject()->parent()) parent->transform()->SetAsLastSibling();
}

void HER_GelTube::OnTriggerEnter2D(GameObject* other) {
  if (!canMove || !other || !other->CompareTag("_TubeDirt")) return;
  Land(other);
  Tween::MoveLocal(gameObject(), {-50, 67, 0}, 0.3f).Ease(Ease::Linear);
  Tween::RotateLocalZ(gameObject(), 248.4f, 0.3f).Ease(Ease::Linear);
  StartCoroutine(Paste());
}

// The first wait lets the 0.3 s landing tweens finish. The wound starts to fade as the squeeze
// begins, and the tool leaves 0.5 s after that.
Routine HER_GelTube::Paste() {
  co_await WaitForSeconds(0.3f);
  co_await PopRoutine();
  Tell(otherGO, "EnablePaste");
  Squeezed(true);
  co_await WaitForSeconds(0.3f);
  Squeezed(false);
  co_await WaitForSeconds(0.2f);
  MoveBack();
}

void HER_GelTube::MoveBack() {
  canMove = false;
  StartCoroutine(ReturnHome());
}

Routine HER_GelTube::ReturnHome() {
  // Reparenting comes first so that the turn back to 0 is measured from the tray side and not from
  // the wound.
  if (stationaryParent) transform()->SetParent(stationaryParent->transform(), true);
  Tween::RotateLocalZ(gameObject(), 0, 0.3f).Ease(Ease::Linear);
  GoHome(0.3f);
  HandPicture(false);
  co_await WaitForSeconds(0.5f);
  // With the 0.5 s wait the 0.3 s flight is over before the tool can be used again. Counts 1 and 2
  // unlock it; count 3 leaves it locked and tells the manager.
  if (count < 3) {
    canMove = true;
    EnableOwnCollider(true);
  } else {
    Tell(manager, "GelDirtRemoved");
  }
}

// --- spray -------------------------------------------------------------------------

void HER_SprayTool::Reflect(Reflector<HER_SprayTool>& r) {
  r.Field("particle", &HER_SprayTool::particle).Method("MoveBack", &HER_SprayTool::MoveBack);
}

void HER_SprayTool::OnTriggerEnter2D(GameObject* other) {
  if (!canMove || !other || !other->CompareTag("_SprayDirt")) return;
  const bool first = other->name() == "spray1";
  const bool second = other->name() == "spray2";
  Land(other);
  // A target with another name gets no landing pose, but it is still counted and sprayed.
  if (first || second) {
    Tween::MoveLocal(gameObject(), first ? Vec3{168, -72, 0} : Vec3{-155, -60, 0}, 0.3f).Ease(Ease::Linear);
    // The second spot is sprayed from the other side: the can is mirrored.
    transform()->SetLocalEulerAngles({0, first ? 0.f : 180.f, 0});
    Tween::RotateLocalZ(gameObject(), 30, 0.3f).Ease(Ease::Linear);
  }
  StartCoroutine(Puffs());
}

// Each puff lasts 0.4 s, half squeezed and half released, so the three take 1.2 s. The spot starts
// to fade only after the last one.
Routine HER_SprayTool::Puffs() {
  Tell(otherGO, "HintRemoved");
  co_await WaitForSeconds(0.3f);
  co_await PopRoutine();
  for (int i = 0; i < 3; ++i) {
    Squeezed(true);
    if (particle)
      if (auto* ps = particle->GetComponent<ParticleSystem>()) ps->Play();
    HS::Cue([](SoundController& sc) { sc.PlaySpray(); });
    co_await WaitForSeconds(0.2f);
    Squeezed(false);
    co_await WaitForSeconds(0.2f);
  }
  Tween::RotateLocalZ(gameObject(), 0, 0.3f).Ease(Ease::Linear);
  Tell(otherGO, "ImageFadeOut");
  MoveBack();
}

void HER_SprayTool::MoveBack() {
  canMove = false;
  StartCoroutine(ReturnHome());
}

// The opening wait outlasts the 0.3 s turn that Puffs has just started, so that tween no longer
// works on the rotation when it is reset here.
Routine HER_SprayTool::ReturnHome() {
  co_await WaitForSeconds(0.5f);
  if (stationaryParent) transform()->SetParent(stationaryParent->transform(), true);
  // Also undoes the 180 degree mirroring used for the second spot, which the Z turn alone would
  // leave in place.
  transform()->SetLocalEulerAngles({0, 0, 0});
  GoHome(0.3f);
  co_await WaitForSeconds(0.3f);
  HandPicture(false);
  co_await WaitForSeconds(0.5f);
  // After the first spot count is 1 and the tool is unlocked again; after the second it is 2 and
  // the tool stays locked.
  if (count > 1) {
    Tell(manager, "SprayDirtRemoved");
    co_return;
  }
  co_await WaitForSeconds(0.5f);
  canMove = true;
  isBegin = false;
  EnableOwnCollider(true);
}

// --- targets -----------------------------------------------------------------------

void HER_TreatedSpot::Reflect(Reflector<HER_TreatedSpot>& r) {
  r.Field("hint", &HER_TreatedSpot::hint)
      .Field("particle", &HER_TreatedSpot::particle)
      .Field("imgOfThis", &HER_TreatedSpot::imgOfThis)
      .Method("EnableParticle", &HER_TreatedSpot::EnableParticle);
}

void HER_TreatedSpot::EnableParticle() {
  if (particle) particle->SetActive(true);
  HS::Cue([](SoundController& sc) { sc.particlesEffect(); });
}

void HER_TubeInjury::Reflect(Reflector<HER_TubeInjury>& r) {
  r.Field("imgOfPaste", &HER_TubeInjury::imgOfPaste).Method("EnablePaste", &HER_TubeInjury::EnablePaste);
}

void HER_TubeInjury::EnablePaste() {
  HS::Cue([](SoundController& sc) { sc.PlayPyodineSound(); });
  if (hint) hint->SetActive(false);
  if (imgOfPaste) imgOfPaste->gameObject()->SetActive(true);
  if (imgOfThis) Tween::Alpha(imgOfThis->gameObject(), 0, 1.5f).IgnoreTimeScale();
  if (imgOfPaste) Tween::Alpha(imgOfPaste->gameObject(), 0, 1.5f).IgnoreTimeScale();
  Invoke("EnableParticle", 1.5f);
}

void HER_SprayDirt::Reflect(Reflector<HER_SprayDirt>& r) {
  r.Method("HintRemoved", &HER_SprayDirt::HintRemoved).Method("ImageFadeOut", &HER_SprayDirt::ImageFadeOut);
}

void HER_SprayDirt::Awake() { _boxCollider2D = GetComponent<BoxCollider2D>(); }

void HER_SprayDirt::HintRemoved() {
  if (_boxCollider2D) _boxCollider2D->SetEnabled(false);
  if (hint) hint->SetActive(false);
}

void HER_SprayDirt::ImageFadeOut() {
  if (imgOfThis) Tween::Alpha(imgOfThis->gameObject(), 0, 1).IgnoreTimeScale();
  // Equals the fade time, so the sparkle appears as the dirt is gone.
  Invoke("EnableParticle", 1);
}
