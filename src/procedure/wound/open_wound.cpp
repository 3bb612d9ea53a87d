#include "procedure/wound/open_wound.h"

#include "platform/physics/box_collider2d.h"
#include "procedure/framework/cross_and_tick.h"
#include "procedure/framework/tools_manager.h"
#include "procedure/wound/wound_steps.h"
#include "shell/my_constants.h"

VT_REGISTER(OpenWound)

void OpenWound::Reflect(Reflector<OpenWound>& r) {
  r.Field("clip_left", &OpenWound::clip_left)
      .Field("clip_right", &OpenWound::clip_right)
      .Field("wound", &OpenWound::wound)
      .Field("hint", &OpenWound::hint)
      .Field("click_no", &OpenWound::click_no);
}

void OpenWound::OnMouseDown() {
  if (!MyConstants::IS_GAME_RUNNING) return;
  ++click_no;
  WoundSteps::Spread(wound, clip_left, clip_right, 0.2f);
  if (click_no != 5) return;

  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  ToolsManager* tools = ToolsManager::_instance;
  // In the heart-vein level the next tool comes from a later step.
  if (tools && SceneManager::GetActiveSceneName() != "HeartVeinBlockage") tools->Invoke("EnableTool", 2);
  if (CrossAndTick* marks = CrossAndTick::_instance) marks->EnableTick();
  if (tools) tools->ChangeScene(1, 0, 1);
  if (hint) hint->SetActive(false);
}
