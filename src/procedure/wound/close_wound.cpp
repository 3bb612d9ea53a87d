#include "procedure/wound/close_wound.h"

#include "platform/physics/box_collider2d.h"
#include "platform/tween/tween.h"
#include "procedure/framework/cross_and_tick.h"
#include "procedure/framework/tools_manager.h"
#include "procedure/wound/wound_steps.h"
#include "shell/my_constants.h"

VT_REGISTER(CloseWound)

void CloseWound::Reflect(Reflector<CloseWound>& r) {
  r.Field("clip_left", &CloseWound::clip_left)
      .Field("clip_right", &CloseWound::clip_right)
      .Field("wound", &CloseWound::wound)
      .Field("hint", &CloseWound::hint)
      .Field("click_no", &CloseWound::click_no);
}

void CloseWound::OnMouseDown() {
  if (!MyConstants::IS_GAME_RUNNING) return;
  ++click_no;
  WoundSteps::Spread(wound, clip_left, clip_right, -0.2f);
  if (click_no != 5) return;

  if (CrossAndTick* marks = CrossAndTick::_instance) marks->EnableTick();
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  // The clips (everything under this object) slide away.
  Tween::MoveLocalX(gameObject(), 10, 0.8f).Ease(Ease::Linear).Delay(0.5f);
  if (ToolsManager* tools = ToolsManager::_instance) tools->Invoke("EnableTool", 0.5f);
  if (hint) hint->SetActive(false);
}
