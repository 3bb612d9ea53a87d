/*
 * Opens and closes the pause dialog and holds game time still while it is up. PauseClicked and
 * ResumeClick act at once and leave the delayed steps to coroutines, while Home goes straight to
 * another scene. The Exit flag and the time scale are shared beyond this object, so both ways out
 * of the pause must reset them.
 */
#include "shell/pause.h"

#include "platform/tween/tween.h"
#include "shell/ad_requests.h"
#include "shell/exit.h"

VT_REGISTER(Pause)

void Pause::Reflect(Reflector<Pause>& r) {
  r.Field("pausePopupParent", &Pause::pausePopupParent)
      .Field("popup", &Pause::popup)
      .Field("selectionSceneIndex", &Pause::selectionSceneIndex)
      .Method("PauseClicked", &Pause::PauseClicked)
      .Method("ResumeClick", &Pause::ResumeClick)
      .Method("Home", &Pause::Home)
      .Routine("PausePopupEnableDelay", &Pause::PausePopupEnableDelay)
      .Routine("PausePopUpCloseDelay", &Pause::PausePopUpCloseDelay)
      .Routine("hideBigBanner", &Pause::hideBigBanner);
}

void Pause::PauseClicked() {
  transform()->SetAsLastSibling();
  Exit::stopExitPopUp = true;
  if (pausePopupParent) pausePopupParent->SetActive(true);
  StartCoroutine(PausePopupEnableDelay());
}

Routine Pause::PausePopupEnableDelay() {
  // The tween ignores the time scale because this routine sets it to 0 after about 0.2 s, the
  // tween's own length; otherwise it could freeze just short of full size.
  if (popup) Tween::Scale(popup, {1, 1, 1}, 0.2f).Ease(Ease::Linear).IgnoreTimeScale();
  co_await WaitForSeconds(0.1f);
  AdRequests::ShowBigBanner();
  co_await WaitForSeconds(0.1f);
  Time::SetTimeScale(0);
}

void Pause::ResumeClick() {
  Exit::stopExitPopUp = false;
  // A resume within 0.2 s of the pause would otherwise be undone by the
  // opening routine's last step, freezing the game behind a closed dialog.
  StopAllCoroutines();
  Time::SetTimeScale(1);
  if (popup) Tween::Scale(popup, {0, 0, 0}, 0.2f).Ease(Ease::Linear).IgnoreTimeScale();
  StartCoroutine(PausePopUpCloseDelay());
  StartCoroutine(hideBigBanner());
}

Routine Pause::PausePopUpCloseDelay() {
  // This wait runs on scaled time, so ResumeClick has to restore the scale first. Its 0.5 s
  // outlasts the 0.2 s shrink.
  co_await WaitForSeconds(0.5f);
  if (pausePopupParent) pausePopupParent->SetActive(false);
}

Routine Pause::hideBigBanner() {
  co_await WaitForSecondsRealtime(0.1f);
  AdRequests::HideAllBanner();
}

void Pause::Home() {
  Exit::stopExitPopUp = false;
  Exit::stopAtLoading = true;
  Time::SetTimeScale(1);
  AdRequests::HideAllBanner();
  SceneManager::LoadScene(selectionSceneIndex);
}
