/*
 * Handles tools that stay where they are placed: pipes on the heart wall and paddles on the chest.
 * A pipe that touches the wall locks, snaps into position and then wakes the next pipe, so they
 * are connected one after another. Once the manager marks gameplay as done, pressing a pipe pulls
 * it off. A paddle accepts just the target named in colliderName, reports to the manager once
 * placed, and stays there until MoveBack is called.
 */
#include "character_surgery/heart_repair/her_pipes_and_shock.h"

#include "character_surgery/heart_repair/her_sub_manager.h"
#include "character_surgery/open_heart/hs_common.h"
#include "platform/physics/box_collider2d.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"

VT_REGISTER(HER_WallPipe)
VT_REGISTER(HER_PipeWall)
VT_REGISTER(HER_ElectricShock)
VT_REGISTER(HER_ShockCollider)

void HER_WallPipe::Reflect(Reflector<HER_WallPipe>& r) {
  r.Field("_manager", &HER_WallPipe::_manager)
      .Field("_tweenPos", &HER_WallPipe::_tweenPos)
      .Field("nextTool", &HER_WallPipe::nextTool)
      .Field("finishParticle", &HER_WallPipe::finishParticle)
      .Field("hintForRemovePipe", &HER_WallPipe::hintForRemovePipe)
      .Field("isDone", &HER_WallPipe::isDone);
}

void HER_WallPipe::Awake() {
  HER_PointerTool::Awake();
  // References already set are kept; the lookups only fill in the empty ones.
  if (!_tweenPos) _tweenPos = GetComponent<TweenPosition>();
  if (!_manager && manager) _manager = manager->GetComponent<HER_SubManager>();
}

void HER_WallPipe::OnTriggerEnter2D(GameObject* other) {
  if (!canMove || !other || !other->CompareTag("_HeartWall")) return;
  if (finishParticle) {
    // Switching it off first makes an effect that is already active start again.
    finishParticle->SetActive(false);
    finishParticle->SetActive(true);
  }
  canMove = false;
  other->SendMessage("DisableHint");
  // With its collider off, this wall spot cannot take another pipe.
  HS::EnableCollider(other, false);
  transform()->SetParent(other->transform(), true);
  transform()->SetLocalPosition({-17, 100, 0});
  ShowHint(false);
  EnableOwnCollider(false);
  StartCoroutine(Connected());
}

// The next pipe is woken only after the pop and a further half second, so two pipes are not
// offered at once.
Routine HER_WallPipe::Connected() {
  HS::Cue([](SoundController& sc) { sc.PlayCollisionSound(); });
  co_await PopRoutine();
  co_await WaitForSeconds(0.5f);
  Tell(nextTool, "NextPipe");
}

// Makes a waiting pipe usable; OnTriggerEnter2D ignores the wall until canMove is set.
void HER_WallPipe::NextPipe() {
  Pulse(true);
  if (_tweenPos) _tweenPos->SetEnabled(true);
  canMove = true;
}

void HER_WallPipe::ObjectPointerDown() {
  HER_PointerTool::ObjectPointerDown();
  // The usual press handling has already run; pulling off needs the manager's flag, and isDone
  // lets each pipe report GamePlayEnd only once.
  if (!_manager || !_manager->isGameplayDone || isDone) return;
  if (hintForRemovePipe) hintForRemovePipe->SetActive(false);
  isDone = true;
  // The pipe keeps its x and leaves along y. The manager is told straight away, without waiting
  // for the 0.7 s slide.
  Tween::MoveLocal(gameObject(), {transform()->localPosition().x, 1400, 0}, 0.7f).Ease(Ease::Linear);
  _manager->GamePlayEnd();
}

void HER_PipeWall::Reflect(Reflector<HER_PipeWall>& r) {
  r.Field("hint", &HER_PipeWall::hint).Method("DisableHint", &HER_PipeWall::DisableHint);
}

void HER_PipeWall::DisableHint() {
  if (hint) hint->SetActive(false);
}

// --- paddles ----------------------------------------------------------------------

void HER_ElectricShock::Reflect(Reflector<HER_ElectricShock>& r) {
  r.Field("colliderName", &HER_ElectricShock::colliderName)
      .Field("collidedPos", &HER_ElectricShock::collidedPos)
      .Method("MoveBack", &HER_ElectricShock::MoveBack);
}

void HER_ElectricShock::OnPress() {
  HS::Cue([](SoundController& sc) { sc.PlayToolBeginSound(); });
}

void HER_ElectricShock::OnTriggerEnter2D(GameObject* other) {
  if (!canMove || !other || other->name() != colliderName) return;
  EnableOwnCollider(false);
  canMove = false;
  other->SendMessage("DisableHint");
  transform()->SetParent(other->transform(), true);
  // The side comes from the target's name: ShockRight gives x 100, any other accepted name gives
  // -100.
  const float x = other->name() == "ShockRight" ? 100.f : -100.f;
  Tween::MoveLocal(gameObject(), {x, -200, 0}, 0.3f).Ease(Ease::Linear);
  StartCoroutine(Placed());
}

// The manager hears of the paddle only after its pop has ended, one message per placement.
Routine HER_ElectricShock::Placed() {
  HS::Cue([](SoundController& sc) { sc.PlayCollisionSound(); });
  ShowHint(false);
  co_await PopRoutine();
  Tell(manager, "ElectricShockDone");
}

// Only the place and scale are restored. The collider and canMove stay off, so the paddle cannot
// be placed again from here.
void HER_ElectricShock::MoveBack() {
  if (stationaryParent) transform()->SetParent(stationaryParent->transform(), true);
  Tween::Scale(gameObject(), {1, 1, 1}, 0.3f).Ease(Ease::Linear).Local();
  GoHome(0.3f);
}

void HER_ShockCollider::Reflect(Reflector<HER_ShockCollider>& r) {
  r.Field("hint", &HER_ShockCollider::hint)
      .Field("particle", &HER_ShockCollider::particle)
      .Field("_boxCollider2D", &HER_ShockCollider::_boxCollider2D)
      .Method("DisableHint", &HER_ShockCollider::DisableHint);
}

// Called by the paddle's message on contact; switching the collider off keeps the target from
// being hit again.
void HER_ShockCollider::DisableHint() {
  if (hint) hint->SetActive(false);
  if (_boxCollider2D) _boxCollider2D->SetEnabled(false);
  if (particle) particle->SetActive(true);
  HS::Cue([](SoundController& sc) { sc.particlesEffect(); });
}
