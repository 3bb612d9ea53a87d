// Review prompt, in-app update and the connectivity check.
#include "platform/sdk/sdk.h"
#include "platform/store/store.h"
#include "services/firebase_manager.h"
#include "services/google_play_review_manager.h"
#include "services/trivexa.h"

// True means the level matched, even if no dialog object is set. The match is exact: with
// UserReviewLevelNo at 5, level 5 asks and level 6 does not.
bool Trivexa::ShowRateUsDialog(int currentGameLevel) {
  GooglePlayReviewManager* review = GooglePlayReviewManager::Instance();
  if (!review || !review->EnableInAppReview) {
    log("Review System is Disabled.");
    return false;
  }
  log("Review System is Enabled. Starting Review Logic.");
  // Any stored value other than 0 blocks the prompt. This method does not write it; that is left
  // to setUserReviewValue.
  if (getUserReviewValue() != 0) {
    log("Cannot Show Review, Already done by User.");
    return false;
  }
  if (currentGameLevel == UserReviewLevelNo) {
    log("Level Matched.Trying to Show Rating Dialog");
    if (RateUsDialog) RateUsDialog->SetActive(true);
    return true;
  }
  log("Level Not Matched.Rating Dialog will not be shown.");
  return false;
}

void Trivexa::setUserReviewValue(int value) { Store::SetInt("userhasreviewed", value); }
int Trivexa::getUserReviewValue() const { return Store::GetInt("userhasreviewed", 0); }

// False means offline with the check switched on. With EnableNoInternetCheck off it returns true
// even without a connection, so callers go ahead with their request.
bool Trivexa::isInternetAvailable() {
  log("Checking Network Aavailability.");
  if (Sdk::Network().Reachability() != NetworkReachability::NotReachable) {
    log("Network Aavailable.");
    return true;
  }
  FirebaseManager* firebase = FirebaseManager::Instance();
  // The offline event is sent only when Firebase is ready, since this check can run before that.
  if (firebase->isFirebaseOkToUse()) firebase->logSimpleEvent("NoInternetConnection");
  log("There is No Network Connection.");
  if (!EnableNoInternetCheck) {
    log("No Internet Dialog is Disabled.");
    return true;
  }
  if (NoInternetDialog) NoInternetDialog->SetActive(true);
  return false;
}

// --- in-app update ---------------------------------------------------------------

void Trivexa::StartUpdateCheck() {
  if (updateCheckStarted_) return;
  // Set before the request goes out, so a failed check is not repeated by later calls on this
  // object.
  updateCheckStarted_ = true;
  Sdk::AppUpdate().RequestAppUpdateInfo(inbox_.Wrap<std::optional<AppUpdateInfo>, AppUpdateErrorCode>(
      [this](std::optional<AppUpdateInfo> info, AppUpdateErrorCode error) {
        if (!info || error != AppUpdateErrorCode::NoError) {
          log("App Update Check Failed with Error: " + std::string(ToString(error)));
          return;
        }
        // Must be stored before WaitForUpdate starts, because that routine dereferences it.
        appUpdateInfo = info;
        const std::string staleness =
            info->clientVersionStalenessDays ? std::to_string(*info->clientVersionStalenessDays) : std::string();
        log("App Update Check is Successful.Starting Update Logic with Staneless Days: " + staleness +
            " and Priroty: " + std::to_string(info->updatePriority));
        StartCoroutine(WaitForUpdate());
      }));
}

// Runs the update as a coroutine and keeps app-open ads paused meanwhile. A null request ends the
// wait at once, and the steps after it still run.
Routine Trivexa::WaitForUpdate() {
  AppUpdateOptions options;
  // A flexible update downloads while the game stays usable, which is why a separate
  // CompleteUpdate call follows to install it.
  options.type = AppUpdateType::Flexible;
  options.allowAssetPackDeletion = false;
  appUpdateRequest = Sdk::AppUpdate().StartUpdate(*appUpdateInfo, options);
  log("App Update Started.");
  pauseOpenAdsTemporarily();
  while (appUpdateRequest && !appUpdateRequest->IsDone()) co_await NextFrame();
  log("App Update Finished.");
  // Pairs with the pause above; the ads come back only after the resume delay, not right away.
  enableOpenAdsWhichWereTemporarilyPaused();
  Sdk::AppUpdate().CompleteUpdate(inbox_.Wrap<AppUpdateErrorCode>([](AppUpdateErrorCode error) {
    log("Update Failed with Error: " + std::string(ToString(error)));
  }));
}
