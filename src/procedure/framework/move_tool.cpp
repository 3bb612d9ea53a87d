/*
 * Adds a turn, hint images and a pick-up gate to a Draggable. The scene's drag events enter
 * through BeingDrag, Drag and EndDrag; OnGrabbed and OnLetGo hold what the tool does at either end
 * of a carry. Start opens the gate canBegin, OnGrabbed shuts it, and ChangeImages schedules
 * EnableTool to open it again.
 */
#include "procedure/framework/move_tool.h"

#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(MoveTool)

void MoveTool::Reflect(Reflector<MoveTool>& r) {
  r.Field("returnPosition", &MoveTool::home)
      .Field("beginRot", &MoveTool::beginRot)
      .Field("endRot", &MoveTool::endRot)
      .Field("totalCollisions", &MoveTool::totalCollisions)
      .Field("hints", &MoveTool::hints)
      .Field("movingTool", &MoveTool::carriedLook)
      .Field("toolParent", &MoveTool::toolParent)
      .Field("childNo", &MoveTool::childNo)
      .Field("isFirstTime", &MoveTool::isFirstTime)
      .Field("canBegin", &MoveTool::canBegin)
      .Field("canDrag", &MoveTool::canDrag)
      .Method("BeingDrag", &MoveTool::BeingDrag)
      .Method("Drag", &MoveTool::Drag)
      .Method("EndDrag", &MoveTool::EndDrag)
      .Method("MoveBack", &MoveTool::MoveBack)
      .Method("EnableTool", &MoveTool::EnableTool)
      .Method("ShowHints", &MoveTool::ShowHints)
      .Method("ResetHints", &MoveTool::ResetHints)
      .Method("DisableHints", &MoveTool::DisableHints)
      .Routine("ShowHints_E", &MoveTool::ShowHints_E);
}

MoveTool::MoveTool() {
  // The tool box is not paused by the procedure levels' gate; the flight home
  // takes a second and the tool is home when it lands.
  needsGameRunning = false;
  flightTime = 1;
  landAfter = -1;
}

void MoveTool::Start() {
  Draggable::Start();
  // The parent and sibling index are the tool's slot in the box: OnLetGo and MoveBack reattach by
  // the first, ChangeImages restores the second.
  toolParent = transform()->parent();
  raise = toolParent;  // the whole tool group draws above its neighbours while carried
  // A first child replaces the movingTool bound by the scene; with no child the bound one stays.
  if (transform()->childCount() > 0) carriedLook = transform()->GetChild(0)->gameObject();
  childNo = transform()->GetSiblingIndex();
  canBegin = true;
}

void MoveTool::OnGrabbed() {
  canBegin = false;
  Tween::RotateZ(gameObject(), beginRot, 0.5f).Ease(Ease::OutBack);
  SetColliderEnabled(true);
  // The pulse that marked the tool as the one to use.
  Tween::Cancel(gameObject(), TweenProperty::Scale);
  // False until the first pick-up, so the hint objects are activated once only.
  if (!isFirstTime) {
    ResetHints();
    isFirstTime = true;
  }
  StartCoroutine(ShowHints_E());
  canDrag = true;
}

void MoveTool::OnLetGo() {
  // endRot is a local angle, so the tool goes back under its own parent before it turns.
  transform()->SetParent(toolParent, true);
  Tween::RotateLocalZ(gameObject(), endRot, 1).Ease(Ease::OutBack);
  SetColliderEnabled(false);
  DisableHints();
  canDrag = false;
  if (carriedLook) carriedLook->SetTag("Untagged");
}

// Repeats the reattach and the turn itself, in 0.5 s instead of 1 s, and untags the tool rather
// than its carried picture.
void MoveTool::MoveBack() {
  gameObject()->SetTag("Untagged");
  carried = canDrag = false;
  transform()->SetParent(toolParent, true);
  Tween::RotateLocalZ(gameObject(), endRot, 0.5f).Ease(Ease::OutBack);
  SetColliderEnabled(false);
  FlyHome(0.8f, 0.5f);
}

void MoveTool::ChangeImages() {
  Draggable::ChangeImages();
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

// Activates the objects, whereas ShowHints and DisableHints switch the Image on them; a hint needs
// both to be seen.
void MoveTool::ResetHints() {
  for (Image* hint : hints)
    if (hint) hint->gameObject()->SetActive(true);
}

void MoveTool::DisableHints() {
  for (Image* hint : hints)
    if (hint) hint->SetEnabled(false);
}
