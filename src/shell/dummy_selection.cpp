/*
 * Loads a scene by name, first setting Exit::stopAtLoading so that Exit::Update ignores the back
 * key meanwhile.
 */
#include "shell/dummy_selection.h"

#include "shell/exit.h"

VT_REGISTER(DummySelection)

void DummySelection::Reflect(Reflector<DummySelection>& r) { r.Method("ChangeScene", &DummySelection::ChangeScene); }

void DummySelection::ChangeScene(std::string scene) {
  Exit::stopAtLoading = true;
  SceneManager::LoadScene(scene);
}
