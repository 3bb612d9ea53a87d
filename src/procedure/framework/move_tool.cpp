#include "procedure/framework/move_tool.h"

#include "platform/physics/box_collider2d.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "procedure/framework/procedure_cues.h"

VT_REGISTER(MoveTool)

void MoveTool::Reflect(Reflector<MoveTool>& r) {
  r.Field("returnPosition", &MoveTool::returnPosition)
      .Field("beginRot", &MoveTool::beginRot)
      .Field("endRot", &MoveTool::endRot)
      .Field("totalCollisions", &MoveTool::totalCollisions)
      .Field("hints", &MoveTool::hints)
      .Field("movingTool", &MoveTool::movingTool)
      .Field("toolParent", &MoveTool::toolParent)
      .Field("childNo", &MoveTool::childNo)
      .Field("isFirstTime", &MoveTool::isFirstTime)
      .Field("canBegin", &MoveTool::canBegin)
      .Field("canDrag", &MoveTool::canDrag)
      .Method("BeingDrag", &MoveTool::BeingDrag)
      .Method("Drag", &MoveTool::Drag)
      .Method("EndDrag", &MoveTool::EndDrag)
      .Method("MoveBack", &MoveTool::MoveBack)
      .Method("ChangeImages", &MoveTool::ChangeImages)
      .Method("EnableTool", &MoveTool::EnableTool)
      .Method("ShowHints", &MoveTool::ShowHints)
      .Method("ResetHints", &MoveTool::ResetHints)
      .Method("DisableHints", &MoveTool::DisableHints)
      .Routine("ShowHints_E", &MoveTool::ShowHints_E);
}

void MoveTool::Start() {
  toolParent = transform()->parent();
  if (transform()->childCount() > 0) movingTool = transform()->GetChild(0)->gameObject();
  childNo = transform()->GetSiblingIndex();
  canBegin = true;
}

void MoveTool::SetColliderEnabled(bool on) {
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(on);
}

void MoveTool::BeingDrag() {
  if (CompareTag("Untagged") || !canBegin) return;
  canBegin = false;
  if (movingTool) movingTool->SetActive(true);
  if (auto* image = GetComponent<Image>()) image->SetEnabled(false);
  Tween::RotateZ(gameObject(), beginRot, 0.5f).Ease(Ease::OutBack);
  if (Transform* parent = transform()->parent()) parent->SetAsLastSibling();
  SetColliderEnabled(true);
  // The pulse that marked the tool as the one to use.
  Tween::Cancel(gameObject(), TweenProperty::Scale);
  if (!isFirstTime) {
    ResetHints();
    isFirstTime = true;
  }
  StartCoroutine(ShowHints_E());
  canDrag = true;
}

void MoveTool::Drag() {
  if (CompareTag("Untagged") || !canDrag) return;
  transform()->SetPosition(PointerWorldPoint());
}

void MoveTool::EndDrag() {
  if (CompareTag("Untagged")) return;
  transform()->SetParent(toolParent, true);
  Tween::MoveLocal(gameObject(), returnPosition, 1).Ease(Ease::OutBack).OnComplete("ChangeImages");
  Tween::RotateLocalZ(gameObject(), endRot, 1).Ease(Ease::OutBack);
  SetColliderEnabled(false);
  DisableHints();
  canDrag = false;
  if (movingTool) movingTool->SetTag("Untagged");
}

void MoveTool::MoveBack() {
  gameObject()->SetTag("Untagged");
  transform()->SetParent(toolParent, true);
  // distance / (distance / 0.8) s: the flight always lasts 0.8 s, also from home.
  Tween::MoveLocal(gameObject(), returnPosition, 0.8f).Ease(Ease::OutBack);
  Tween::RotateLocalZ(gameObject(), endRot, 0.5f).Ease(Ease::OutBack);
  SetColliderEnabled(false);
  Invoke("ChangeImages", 0.5f);
}

void MoveTool::ChangeImages() {
  if (movingTool) movingTool->SetActive(false);
  if (auto* image = GetComponent<Image>()) image->SetEnabled(true);
  transform()->SetSiblingIndex(childNo);
  Invoke("EnableTool", 0.1f);
}

void MoveTool::EnableTool() { canBegin = true; }

Routine MoveTool::ShowHints_E() {
  co_await WaitForSeconds(0.1f);
  ShowHints();
}

void MoveTool::ShowHints() {
  for (Image* hint : hints) {
    if (!hint) continue;
    Color c = hint->GetColor();
    c.a = 1;
    hint->SetColor(c);
    hint->SetEnabled(true);
  }
}

void MoveTool::ResetHints() {
  for (Image* hint : hints)
    if (hint) hint->gameObject()->SetActive(true);
}

void MoveTool::DisableHints() {
  for (Image* hint : hints)
    if (hint) hint->SetEnabled(false);
}
