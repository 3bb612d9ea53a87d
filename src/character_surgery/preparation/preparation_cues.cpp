/*
 * Small helpers for the preparation tools, written so that a null object or picture skips the work
 * on it. FinishTool ends a tool's run by scheduling two calls by name, MoveBack on the tool and
 * EnableTool on the level's manager.
 */
#include "character_surgery/preparation/preparation_cues.h"

#include "character_surgery/preparation/g1_manager.h"
#include "platform/physics/box_collider2d.h"
#include "platform/ui/image.h"
#include "procedure/framework/move_tool.h"

namespace PreparationCues {

void HideTargetHint(Transform* holder) {
  if (!holder) return;
  Transform* hint = holder->Find("hint");
  if (!hint) return;
  if (auto* image = hint->gameObject()->GetComponent<Image>()) image->SetEnabled(false);
  hint->gameObject()->SetActive(false);
}

float LowerAlpha(Image* image, float by) {
  if (!image) return 0;
  Color c = image->GetColor();
  // Not held at 0: 0.1 lowered by 0.2 gives -0.1, so callers must test for 0 or less.
  c.a -= by;
  image->SetColor(c);
  return c.a;
}

void FinishTool(GameObject* tool) {
  Play([](SoundController& sc) { sc.particlesEffect(); });
  if (tool)
    if (auto* move = tool->GetComponent<MoveTool>()) move->Invoke("MoveBack", 0.5f);
  if (G1_Manager* manager = G1_Manager::instance) manager->Invoke("EnableTool", 0.5f);
}

void SetBoxCollider(GameObject* object, bool on) {
  if (!object) return;
  if (auto* box = object->GetComponent<BoxCollider2D>()) box->SetEnabled(on);
}

}  // namespace PreparationCues
