#include "procedure/repair/repair_plaque.h"

#include "procedure/framework/cross_and_tick.h"
#include "procedure/framework/tools_manager.h"

VT_REGISTER(Repair_Plaque)

void Repair_Plaque::AllGone() {
  if (CrossAndTick* marks = CrossAndTick::_instance) marks->EnableTick();
  if (ToolsManager* tools = ToolsManager::_instance) {
    tools->UnselectTool();
    tools->ChangeScene(2, 1, 1);
  }
}
