#include "procedure/aorta/aorta_bad_vein.h"

#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "procedure/framework/bottom_tray.h"
#include "procedure/framework/procedure_cues.h"
#include "surgery/step_actions.h"
#include "procedure/framework/tools_manager.h"
#include "shell/my_constants.h"

VT_REGISTER(Aorta_BadVein)

void Aorta_BadVein::OnMouseDown() {
  if (!MyConstants::IS_GAME_RUNNING) return;
  // The two marks on the vessel's ends have done their job once it is held.
  for (int i = 0; i < 2 && i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(false);
}

void Aorta_BadVein::OnTriggerEnter2D(GameObject* other) {
  if (!MyConstants::IS_GAME_RUNNING || CompareTag("Untagged") || !other || other->name() != "tray") return;
  ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayTrayCollision(); });
  gameObject()->SetTag("Untagged");
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);

  if (auto* box = other->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (other->transform()->childCount() > 0) {
    GameObject* inDish = other->transform()->GetChild(0)->gameObject();
    inDish->SetActive(true);
    StepActions::ShowSpriteOf(inDish);
  }
  if (BottomTray* tray = BottomTray::_instance) {
    tray->Invoke("TrayOut", 0.5f);
    tray->Invoke("TrayIn", 2);
  }
  if (ToolsManager* tools = ToolsManager::_instance) tools->Invoke("UnselectTool", 1);
}
