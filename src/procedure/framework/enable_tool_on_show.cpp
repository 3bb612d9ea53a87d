/*
 * Calls EnableTool once; without a ToolsManager, used stays false, so a later showing can still do
 * it.
 */
#include "procedure/framework/enable_tool_on_show.h"

#include "procedure/framework/tools_manager.h"

VT_REGISTER(EnableToolOnShow)

void EnableToolOnShow::Reflect(Reflector<EnableToolOnShow>& r) { r.Field("used", &EnableToolOnShow::used); }

void EnableToolOnShow::OnEnable() {
  ToolsManager* tools = ToolsManager::_instance;
  if (used || !tools) return;
  used = true;
  tools->EnableTool();
}
