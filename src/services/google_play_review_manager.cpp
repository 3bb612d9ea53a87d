/*
 * Fetches a review token from the store early and spends it on one launch of the review dialog.
 * loadData stores the token in _playReviewInfo, ShowRateUsDialog checks for it, and LaunchReview
 * uses it up. Store answers from other threads wait in the inbox until Update drains it.
 */
#include "services/google_play_review_manager.h"

#include "platform/sdk/sdk.h"
#include "services/firebase_manager.h"
#include "services/trivexa.h"

VT_REGISTER(GooglePlayReviewManager)

void GooglePlayReviewManager::Reflect(Reflector<GooglePlayReviewManager>& r) {
  r.Field("EnableInAppReview", &GooglePlayReviewManager::EnableInAppReview)
      .Method("loadData", &GooglePlayReviewManager::loadData)
      .Method("ShowRateUsDialog", &GooglePlayReviewManager::ShowRateUsDialog);
}

void GooglePlayReviewManager::Update() { inbox_.Drain(); }

void GooglePlayReviewManager::loadData() {
  if (!EnableInAppReview) {
    Trivexa::log("Cannot Show inApp Review its Disabled.");
    return;
  }
  // Stays null until the first enabled loadData, which ShowRateUsDialog takes as not prepared.
  _reviewManager = &Sdk::StoreReview();
  _reviewManager->RequestReviewFlow(inbox_.Wrap<std::optional<ReviewInfo>, ReviewErrorCode>(
      [this](std::optional<ReviewInfo> info, ReviewErrorCode error) {
        // A missing token counts as a failure even when no error is reported.
        if (error != ReviewErrorCode::NoError || !info) {
          Trivexa::log("inAppReviewDialog Error While Loading.: " + std::string(ToString(error)));
          return;
        }
        _playReviewInfo = info;
      }));
}

// True means that a launch was started; its outcome arrives later in the callback of LaunchReview.
bool GooglePlayReviewManager::ShowRateUsDialog() {
  if (!EnableInAppReview) {
    Trivexa::log("Cannot Show inApp Review its Disabled.");
    return false;
  }
  if (!_reviewManager || !_playReviewInfo) {
    Trivexa::log(
        "inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has Failed or Shown once.");
    return false;
  }
  StartCoroutine(LaunchReview());
  return true;
}

Routine GooglePlayReviewManager::LaunchReview() {
  // Tested again because the routine is public and can be started without ShowRateUsDialog.
  if (!EnableInAppReview || !_reviewManager || !_playReviewInfo) co_return;
  Trivexa::log("inAppReviewDialog: Tyring to launch Review Dialog.");
  // Copied, since the reset below empties the member before the launch call uses the token.
  const ReviewInfo flow = *_playReviewInfo;
  // A flow launches once: forget it now, so a second request cannot reuse it.
  _playReviewInfo.reset();
  _reviewManager->LaunchReviewFlow(flow, inbox_.Wrap<ReviewErrorCode>([](ReviewErrorCode error) {
    FirebaseManager* firebase = FirebaseManager::Instance();
    if (error != ReviewErrorCode::NoError) {
      Trivexa::log("inAppReviewDialog Error While Showing..: " + std::string(ToString(error)));
      firebase->logSimpleEvent("inAppReviewDialogFailed");
      return;
    }
    Trivexa::log("inAppReviewDialog Showing");
    if (Trivexa* trivexa = Trivexa::Instance()) {
      trivexa->pauseOpenAdsTemporarily();
      trivexa->enableOpenAdsWhichWereTemporarilyPaused();
    }
    firebase->logSimpleEvent("inAppReviewDialogShown");
  }));
  co_return;
}
