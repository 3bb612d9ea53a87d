/*
 * Switches the listed colliders and hints on and off together with this component. Null or
 * destroyed entries are skipped, and so are items without a box collider.
 */
#include "procedure/framework/enable_tool.h"

#include "platform/physics/box_collider2d.h"

VT_REGISTER(EnableTool)

void EnableTool::Reflect(Reflector<EnableTool>& r) {
  r.Field("items", &EnableTool::items).Field("hints", &EnableTool::hints);
}

void EnableTool::OnEnable() { Switch(true); }
void EnableTool::OnDisable() { Switch(false); }

void EnableTool::Switch(bool on) {
  for (GameObject* item : items)
    if (item && !item->destroyed())
      if (auto* box = item->GetComponent<BoxCollider2D>()) box->SetEnabled(on);
  for (GameObject* hint : hints)
    if (hint && !hint->destroyed()) hint->SetActive(on);
}
