/*
 * Runs the quit dialog: the back key or ExitClicked opens it, YesClick quits and NoClick closes
 * it. Opening starts two coroutines, one for the banner and one that stops the game clock a frame
 * later. The popup's tweens ignore the time scale so that they still play during that pause.
 * Closing shrinks the popup first and hides its parent afterwards.
 */
#include "shell/exit.h"

#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "shell/ad_requests.h"

bool Exit::stopAtLoading = true;
bool Exit::stopExitPopUp = false;

// A run of the game starts with the back key held off until a scene settles.
[[maybe_unused]] static const bool kResetWithTheWorld = World::ResetWithEachWorld([] {
  // Statics outlive a world, so without this reset a flag left by the previous run would carry
  // over.
  Exit::stopAtLoading = true;
  Exit::stopExitPopUp = false;
});

VT_REGISTER(Exit)

void Exit::Reflect(Reflector<Exit>& r) {
  r.Field("exitPopupParent", &Exit::exitPopupParent)
      .Field("popup", &Exit::popup)
      .Field("exitButtonGO", &Exit::exitButtonGO)
      .Field("isMainMenu", &Exit::isMainMenu)
      .Method("ExitClicked", &Exit::ExitClicked)
      .Method("YesClick", &Exit::YesClick)
      .Method("NoClick", &Exit::NoClick)
      .Method("ExitPopupCloseDelay", &Exit::ExitPopupCloseDelay)
      .Routine("EnableExitClick", &Exit::EnableExitClick)
      .Routine("exitAd", &Exit::exitAd)
      .Routine("AnimStopE", &Exit::AnimStopE)
      .Routine("wait5sec", &Exit::wait5sec);
}

void Exit::Start() {
  if (exitButtonGO) exitButtonGO->SetActive(isMainMenu);
  StartCoroutine(EnableExitClick());
}

Routine Exit::EnableExitClick() {
  co_await WaitForSeconds(3);
  stopAtLoading = false;
}

void Exit::Update() {
  if (Input::GetKeyDown(KeyCode::Escape) && !stopAtLoading) ExitClicked();
}

void Exit::ExitClicked() {
  StartCoroutine(exitAd());
  transform()->SetAsLastSibling();
  if (exitPopupParent) exitPopupParent->SetActive(true);
  if (popup) Tween::Scale(popup, {0.9f, 0.9f, 0.9f}, 0.2f).Ease(Ease::Linear).IgnoreTimeScale();
  // The id is kept so that NoClick can stop a pause that has not happened yet.
  pauseRoutine_ = StartCoroutine(AnimStopE(0));
}

Routine Exit::exitAd() {
  // Real time, because AnimStopE has normally set the time scale to 0 before this wait ends.
  co_await WaitForSecondsRealtime(0.2f);
  AdRequests::ShowBigBanner();
}

Routine Exit::AnimStopE(int) {
  co_await NextFrame();
  Time::SetTimeScale(0);
}

void Exit::YesClick() { Application::Quit(); }

void Exit::NoClick() {
  // An answer in the frame the dialog opened must not be followed by the pause.
  if (pauseRoutine_) StopCoroutine(pauseRoutine_);
  pauseRoutine_ = 0;
  if (popup) Tween::Scale(popup, {0, 0, 0}, 0.2f).Ease(Ease::Linear).IgnoreTimeScale();
  // With another dialog open behind, the time scale stays as it is and wait5sec hides the parent
  // on real time. Otherwise the clock restarts first and the parent goes after 0.21 s, just past
  // the 0.2 s shrink.
  if (stopExitPopUp) {
    StartCoroutine(wait5sec());
  } else {
    Time::SetTimeScale(1);
    Invoke("ExitPopupCloseDelay", 0.21f);
  }
  AdRequests::HideBigBanner();
  AdRequests::ShowTopBanner();
}

Routine Exit::wait5sec() {
  co_await WaitForSecondsRealtime(0.5f);
  if (exitPopupParent) exitPopupParent->SetActive(false);
}

void Exit::ExitPopupCloseDelay() {
  if (exitPopupParent) exitPopupParent->SetActive(false);
  AdRequests::HideAllBanner();
}
