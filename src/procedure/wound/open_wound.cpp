/*
 * Adds a next-tool event to the end of the wound-spreading step: the base class first switches the
 * area off, then onNextTool fires unless the active scene is the one named in holdNextToolIn.
 */
#include "procedure/wound/open_wound.h"

VT_REGISTER(OpenWound)

void OpenWound::Reflect(Reflector<OpenWound>& r) {
  r.Field("holdNextToolIn", &OpenWound::holdNextToolIn).Field("onNextTool", &OpenWound::onNextTool);
}

void OpenWound::OnDone() {
  WoundSpread::OnDone();
  if (SceneManager::GetActiveSceneName() != holdNextToolIn) onNextTool.Invoke();
}
