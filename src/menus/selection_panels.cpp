/*
 * Switches between the character and level panels, with a tap sound on each switch.
 */
#include "menus/selection_panels.h"

#include "shell/sound_controller.h"

VT_REGISTER(SelectionPanels)

void SelectionPanels::Reflect(Reflector<SelectionPanels>& r) {
  r.Field("characterPanel", &SelectionPanels::characterPanel)
      .Field("levelPanel", &SelectionPanels::levelPanel)
      .Method("ShowLevels", &SelectionPanels::ShowLevels)
      .Method("ShowCharacters", &SelectionPanels::ShowCharacters);
}

void SelectionPanels::ShowLevels() { Show(true); }
void SelectionPanels::ShowCharacters() { Show(false); }

// Both panels are set from one flag, so they are never both shown when both are assigned; a
// missing panel is skipped.
void SelectionPanels::Show(bool levels) {
  if (SoundController::_SC) SoundController::_SC->SimpleButtonTapSound();
  if (characterPanel) characterPanel->SetActive(!levels);
  if (levelPanel) levelPanel->SetActive(levels);
}
