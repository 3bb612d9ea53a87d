#include "procedure/framework/move_tool_amb.h"

#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "procedure/framework/procedure_cues.h"
#include "shell/my_constants.h"

VT_REGISTER(MoveTool_Amb)

void MoveTool_Amb::Reflect(Reflector<MoveTool_Amb>& r) {
  r.Field("returnPos", &MoveTool_Amb::returnPos)
      .Field("currentSortingOrder", &MoveTool_Amb::currentSortingOrder)
      .Field("desiredSortingOrder", &MoveTool_Amb::desiredSortingOrder)
      .Method("ChangeImages", &MoveTool_Amb::ChangeImages);
}

void MoveTool_Amb::RememberOrder() {
  if (auto* sprite = GetComponent<SpriteRenderer>()) currentSortingOrder = sprite->sortingOrder;
}

void MoveTool_Amb::Start() { RememberOrder(); }

void MoveTool_Amb::OnMouseDown() {
  if (MyConstants::IS_GAME_RUNNING) RememberOrder();
}

void MoveTool_Amb::OnMouseDrag() {
  if (!MyConstants::IS_GAME_RUNNING || CompareTag("Untagged")) return;
  transform()->SetPosition(PointerWorldPoint());
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->sortingOrder = desiredSortingOrder;
}

void MoveTool_Amb::OnMouseUp() {
  if (!MyConstants::IS_GAME_RUNNING || CompareTag("Untagged")) return;
  // distance / (distance / 0.8): the way home always takes 0.8 s.
  Tween::MoveLocal(gameObject(), returnPos, 0.8f).Ease(Ease::OutBack);
  Invoke("ChangeImages", 0.4f);
}

void MoveTool_Amb::ChangeImages() {
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->sortingOrder = currentSortingOrder;
}
