/*
 * Undoes what a scene change put up, so the menu can be used again.
 */
#include "menus/failed_load.h"

#include "platform/engine/engine.h"
#include "shell/exit.h"
#include "shell/fade.h"

void RecoverFromFailedLoad(GameObject* loadingPanel) {
  if (loadingPanel) loadingPanel->SetActive(false);
  if (Fade::_instance) Fade::_instance->FadeOut();
  Exit::stopAtLoading = false;
}
