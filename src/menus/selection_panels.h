#pragma once
// "SelectionScreen" holds two panels: the patients first, then the levels.
// The next and back arrows switch between them.
#include "platform/engine/engine.h"

class SelectionPanels : public Behaviour {
  VT_COMPONENT(SelectionPanels, Behaviour)

  GameObject* characterPanel = nullptr;
  GameObject* levelPanel = nullptr;

  void ShowLevels();
  void ShowCharacters();

  static void Reflect(Reflector<SelectionPanels>& r);

 private:
  void Show(bool levels);
};
