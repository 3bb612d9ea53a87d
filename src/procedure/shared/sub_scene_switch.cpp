/*
 * Looks up the view shown now, so a binding needs to name only the one to open.
 */
#include "procedure/shared/sub_scene_switch.h"

#include "procedure/framework/tools_manager.h"

VT_REGISTER(SubSceneSwitch)

void SubSceneSwitch::Reflect(Reflector<SubSceneSwitch>& r) { r.Method("ChangeTo", &SubSceneSwitch::ChangeTo); }

void SubSceneSwitch::ChangeTo(int open) {
  ToolsManager* tools = ToolsManager::_instance;
  if (!tools) return;
  // Stays -1 when no view other than the target is active; of several, the lowest index is taken.
  int shown = -1;
  for (int i = 0; i < static_cast<int>(tools->scenes.size()); ++i)
    if (i != open && tools->scenes[i] && tools->scenes[i]->activeSelf()) {
      shown = i;
      break;
    }
  tools->ChangeScene(open, shown, 0);
}
