#include "procedure/aorta/aorta_valve_and_pipe.h"

#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "procedure/framework/bottom_tray.h"
#include "procedure/framework/cross_and_tick.h"
#include "procedure/framework/procedure_cues.h"
#include "surgery/step_actions.h"
#include "procedure/framework/tools_manager.h"
#include "shell/my_constants.h"

VT_REGISTER(Aorta_ValveandPipe)

namespace {
void Tick() {
  if (CrossAndTick* marks = CrossAndTick::_instance) marks->EnableTick();
}
}  // namespace

void Aorta_ValveandPipe::OnTriggerEnter2D(GameObject* other) {
  if (!MyConstants::IS_GAME_RUNNING || CompareTag("Untagged") || !other) return;
  BottomTray* tray = BottomTray::_instance;
  if (name() == "valve" && other->name() == "ValveCollider") {
    Place(other);
    if (tray) {
      tray->TrayOut();
      tray->Invoke("TrayIn", 1);
    }
    Tick();
  }
  if (name() == "pipe" && other->name() == "PipeCollider") {
    Place(other);
    Tick();
    if (tray) tray->TrayOut();
    if (ToolsManager* tools = ToolsManager::_instance) tools->ChangeScene(2, 1, 1);
  }
}

void Aorta_ValveandPipe::Place(GameObject* target) {
  ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayOnCollision(); });
  gameObject()->SetTag("Untagged");
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
  if (auto* box = target->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  // From now on the target draws the placed piece.
  StepActions::ShowSpriteOf(target);
  if (target->transform()->childCount() > 0) target->transform()->GetChild(0)->gameObject()->SetActive(false);
}
