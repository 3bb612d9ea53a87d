#include "procedure/aorta/aorta_bad_vein.h"

#include "shell/my_constants.h"

VT_REGISTER(Aorta_BadVein)

void Aorta_BadVein::OnMouseDown() {
  // The two marks on the vessel's ends have done their job once it is held.
  if (MyConstants::IS_GAME_RUNNING)
    for (int i = 0; i < 2 && i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(false);
  MoveTool_Amb::OnMouseDown();
}
