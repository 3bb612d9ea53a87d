/*
 * Finish closes the step through two singletons, each used only if it exists: the tick is enabled
 * first, then the tool is unselected before the view change is requested.
 */
#include "procedure/repair/deposits_cleared.h"

#include "procedure/framework/cross_and_tick.h"
#include "procedure/framework/tools_manager.h"

VT_REGISTER(DepositsCleared)

void DepositsCleared::Reflect(Reflector<DepositsCleared>& r) { r.Method("Finish", &DepositsCleared::Finish); }

void DepositsCleared::Finish() {
  if (CrossAndTick* marks = CrossAndTick::_instance) marks->EnableTick();
  if (ToolsManager* tools = ToolsManager::_instance) {
    tools->UnselectTool();
    tools->ChangeScene(2, 1, 1);
  }
}
