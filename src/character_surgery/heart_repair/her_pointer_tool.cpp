/*
 * A draggable tool as a base for more specific ones: a press arms it and shows its held look,
 * drags carry it to the pointer, and a release slides it back to its rest position. Its handlers
 * do nothing until NextPipe sets canMove. Subclasses add their work through OnPress or by
 * overriding the handlers. The small helpers skip any part that is not assigned, so a tool may
 * lack a hint, a pulse or a second picture.
 */
#include "character_surgery/heart_repair/her_pointer_tool.h"

#include "character_surgery/open_heart/hs_common.h"
#include "surgery/pointer_stroke.h"
#include "platform/physics/box_collider2d.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/image.h"

VT_REGISTER(HER_PointerTool)

void HER_PointerTool::Reflect(Reflector<HER_PointerTool>& r) {
  r.Field("canMove", &HER_PointerTool::canMove)
      .Field("stationaryParent", &HER_PointerTool::stationaryParent)
      .Field("stationartyPos", &HER_PointerTool::stationartyPos)
      .Field("hintParent", &HER_PointerTool::hintParent)
      .Field("manager", &HER_PointerTool::manager)
      .Field("stationaryGO", &HER_PointerTool::stationaryGO)
      .Field("moveableGO", &HER_PointerTool::moveableGO)
      .Field("isBegin", &HER_PointerTool::isBegin)
      .Method("ObjectPointerDown", &HER_PointerTool::ObjectPointerDown)
      .Method("ObjectPointerUp", &HER_PointerTool::ObjectPointerUp)
      .Method("ObjectDrag", &HER_PointerTool::ObjectDrag)
      .Method("ObjectBeginDrag", &HER_PointerTool::ObjectBeginDrag)
      .Method("ObjectEndDrag", &HER_PointerTool::ObjectEndDrag)
      .Method("NextPipe", &HER_PointerTool::NextPipe);
}

void HER_PointerTool::Awake() {
  _boxCollider2D = GetComponent<BoxCollider2D>();
  imgOfThis = GetComponent<Image>();
  _tweenScale = GetComponent<TweenScale>();
  if (!stationaryParent) stationaryParent = gameObject()->parent();
}

void HER_PointerTool::HandPicture(bool inHand) {
  if (stationaryGO) stationaryGO->SetActive(!inHand);
  if (moveableGO) moveableGO->SetActive(inHand);
}

void HER_PointerTool::Pulse(bool on) {
  if (_tweenScale) _tweenScale->SetEnabled(on);
}

void HER_PointerTool::ShowHint(bool on) {
  if (hintParent) hintParent->SetActive(on);
}

void HER_PointerTool::EnableOwnCollider(bool on) {
  if (_boxCollider2D) _boxCollider2D->SetEnabled(on);
}

void HER_PointerTool::ObjectPointerDown() {
  if (!canMove) return;
  isBegin = true;
  // The pulse stops before the tween starts, so the two do not drive the scale together; the tween
  // then brings whatever size the pulse left back to 1.
  Pulse(false);
  ShowHint(true);
  Tween::Scale(gameObject(), {1, 1, 1}, 0.3f).Ease(Ease::Linear).Local();
  HandPicture(true);
  OnPress();
}

void HER_PointerTool::ObjectDrag() {
  // isBegin makes a drag depend on an earlier accepted press: a finger already down when canMove
  // turns true does not move a tool that was never pressed.
  if (canMove && isBegin) transform()->SetPosition(PointerWorldPoint());
}

void HER_PointerTool::ObjectPointerUp() {
  if (!canMove) return;
  ShowHint(false);
  Tween::Scale(gameObject(), {1, 1, 1}, 0.3f).Ease(Ease::Linear).Local();
  Pulse(true);
  GoHome(0.3f);
  HandPicture(false);
}

void HER_PointerTool::GoHome(float seconds) {
  // The target is a local position, so it means home only under the parent it was measured in.
  Tween::MoveLocal(gameObject(), stationartyPos, seconds).Ease(Ease::Linear);
}

void HER_PointerTool::NextPipe() {
  Pulse(true);
  canMove = true;
}

Routine HER_PointerTool::PopRoutine() {
  Tween::Scale(gameObject(), {1.2f, 1.2f, 1.2f}, 0.15f).Ease(Ease::Linear).Local();
  // Each wait is 0.02 s shorter than its 0.15 s tween, so the shrink starts just before the growth
  // ends and the awaiting caller goes on after about 0.26 s.
  co_await WaitForSeconds(0.13f);
  Tween::Scale(gameObject(), {1, 1, 1}, 0.15f).Ease(Ease::Linear).Local();
  co_await WaitForSeconds(0.13f);
}

void HER_PointerTool::Tell(GameObject* receiver, const std::string& message) {
  if (receiver) receiver->SendMessage(message);
}
