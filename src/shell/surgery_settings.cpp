#include "shell/surgery_settings.h"

#include "shell/ad_requests.h"
#include "shell/exit.h"
#include "shell/my_constants.h"
#include "shell/panel_animation.h"

VT_REGISTER(SurgerySettings)

void SurgerySettings::Reflect(Reflector<SurgerySettings>& r) {
  r.Field("pausePopup", &SurgerySettings::pausePopup)
      .Field("loadingScreen", &SurgerySettings::loadingScreen)
      .Method("GameState", &SurgerySettings::GameState)
      .Method("Pause", &SurgerySettings::Pause)
      .Method("Resume", &SurgerySettings::Resume)
      .Method("MainMenu", &SurgerySettings::MainMenu);
}

void SurgerySettings::Start() {
  Time::SetTimeScale(1);
  MyConstants::IS_GAME_RUNNING = true;
}

void SurgerySettings::GameState() {
  if (MyConstants::IS_GAME_RUNNING) Pause();
  else Resume();
}

void SurgerySettings::Pause() {
  Exit::stopExitPopUp = true;
  Time::SetTimeScale(0);
  if (pausePopup) pausePopup->AnimatePanel();
  MyConstants::IS_GAME_RUNNING = false;
}

void SurgerySettings::Resume() {
  Exit::stopExitPopUp = false;
  Time::SetTimeScale(1);
  if (pausePopup) pausePopup->ClosePanel();
  MyConstants::IS_GAME_RUNNING = true;
  // The level itself shows no banner: one that a dialog left over the paused
  // level (the exit dialog's "no") goes with the pause panel.
  AdRequests::HideAllBanner();
}

void SurgerySettings::MainMenu() {
  Exit::stopExitPopUp = false;
  // Leaving is a scene change: the back key waits for the next scene.
  Exit::stopAtLoading = true;
  Time::SetTimeScale(1);
  if (loadingScreen) loadingScreen->SetActive(true);
  SceneManager::LoadSceneAsync(1);
}
