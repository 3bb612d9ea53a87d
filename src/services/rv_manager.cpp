/*
 * Loads and shows rewarded videos through one of two ad networks, chosen by Trivexa's
 * areRewardedAdmob, and runs the caller's callback after a video has closed with its reward
 * earned. showRewardedVideoAds stores the callback, and the network's reward event sets
 * rewardedVideoAdisCompleted. The close event then leads to the payout: through
 * rewardedVideoAdClosed and Update on the primary network, directly in SecondaryHidden on the
 * other. Network events are wrapped by inbox_, which Update drains. Closing a video also asks for
 * the next one.
 */
#include "services/rv_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/sdk/sdk.h"
#include "services/firebase_manager.h"
#include "services/services_clock.h"
#include "services/trivexa.h"

VT_REGISTER(RVManager)

void RVManager::Reflect(Reflector<RVManager>& r) {
  r.Field("retryAttempt", &RVManager::retryAttempt)
      .Field("retryDelay", &RVManager::retryDelay)
      .Field("rewardedVideoAdisCompleted", &RVManager::rewardedVideoAdisCompleted)
      .Method("loadRewardedVideoAds", &RVManager::loadRewardedVideoAds);
}

void RVManager::OnDestroy() {
  // The ad is shared, so it can outlive this component; dropping its handlers keeps it from
  // calling back into a destroyed object.
  if (rewardedVideoAd) rewardedVideoAd->SetHandlers({});
}

void RVManager::Start() {
  Trivexa* trivexa = Trivexa::Instance();
  // Only the secondary network is subscribed to here, because the primary one takes its handlers
  // per ad, in AttachPrimaryHandlers.
  if (trivexa && !trivexa->areRewardedAdmob) SubscribeSecondary();
}

void RVManager::Update() {
  // Drained before the closed flag is tested, so that the test works on the newest events.
  inbox_.Drain();
  if (!rewardedVideoAdClosed) return;
  if (rewardedVideoAdCallbackAction && rewardedVideoAdisCompleted) {
    rewardedVideoAdClosed = false;
    rewardedVideoAdisCompleted = false;
    // The callback is moved out and the member cleared before the call, so a callback that shows
    // another video can store a new one without it being wiped afterwards. The two flags are reset
    // first for the same reason.
    auto callback = std::move(rewardedVideoAdCallbackAction);
    rewardedVideoAdCallbackAction = nullptr;
    callback();
  } else {
    // Closed without a reward: the flag drops so this branch runs once per close. The stored
    // callback is not run, and the next video shown replaces it.
    rewardedVideoAdClosed = false;
    Trivexa::log("Rewarded Video Ad is not completed or callback is Null.");
  }
}

void RVManager::showRewardedVideoAds(std::function<void()> rewardedAdCompleted, std::optional<std::string> eventName,
                                     std::function<void()> rewardedFailedCallback) {
  Trivexa* trivexa = Trivexa::Instance();
  if (!trivexa->AdsSDKInitialized) {
    Trivexa::log("SDK is not Initialized. Make sure you have called init function.");
    return;
  }
  FirebaseManager* firebase = FirebaseManager::Instance();
  firebase->logSimpleEvent("SDK_RewardedVideoShowRequested");
  if (trivexa->areRewardedAdmob) {
    if (rewardedVideoAd && rewardedVideoAd->CanShowAd()) {
      // App-open ads are paused before the video covers the game; otherwise the return of focus
      // could bring one up through Trivexa::OnApplicationFocus.
      trivexa->pauseOpenAdsTemporarily();
      rewardedVideoAdCallbackAction = std::move(rewardedAdCompleted);
      if (eventName) firebase->logSimpleEvent(*eventName);
      // Earning the reward only raises a flag here. The payout waits for the close event, so the
      // game does not react behind a video that is still on screen.
      rewardedVideoAd->Show(inbox_.Wrap<const PrimaryReward&>([this](const PrimaryReward&) { rewardedVideoAdisCompleted = true; }));
      return;
    }
  } else if (Sdk::SecondaryAds().IsRewardedReady(trivexa->ApplovoinRewardedVideoUnitID)) {
    trivexa->pauseOpenAdsTemporarily();
    Sdk::SecondaryAds().ShowRewarded(trivexa->ApplovoinRewardedVideoUnitID);
    rewardedVideoAdCallbackAction = std::move(rewardedAdCompleted);
    if (eventName) firebase->logSimpleEvent(*eventName);
    return;
  }
  // Reached when the selected network has no video ready, including a primary ad that is held but
  // can no longer be shown. The caller hears of the failure first, then a load is requested for a
  // later attempt.
  if (rewardedFailedCallback) rewardedFailedCallback();
  loadRewardedVideoAds();
}

// More than a query: a false answer also requests a load, so asking again later can succeed.
bool RVManager::isRewardedVideoAdAvailable() {
  Trivexa* trivexa = Trivexa::Instance();
  if (trivexa->areRewardedAdmob) {
    if (rewardedVideoAd && rewardedVideoAd->CanShowAd()) return true;
    loadRewardedVideoAds();
    Trivexa::log("Admob RewardedAd is Null");
    return false;
  }
  if (Sdk::SecondaryAds().IsRewardedReady(trivexa->ApplovoinRewardedVideoUnitID)) return true;
  loadRewardedVideoAds();
  return false;
}

void RVManager::loadRewardedVideoAds() {
  Trivexa* trivexa = Trivexa::Instance();
  if (!trivexa) return;
  if (!trivexa->isAdNetworkReady(trivexa->areRewardedAdmob)) {
    // The request is dropped, not queued, so a caller that still wants a video has to ask again.
    Trivexa::log("Rewarded video not loaded: its ad network is not initialised yet.");
    return;
  }
  if (!trivexa->areRewardedAdmob) {
    Sdk::SecondaryAds().LoadRewarded(trivexa->ApplovoinRewardedVideoUnitID);
    return;
  }
  // A primary ad object is replaced, not reloaded. The old one loses its handlers before it is
  // destroyed so that its late events do not reach this manager, which also means that calling
  // this while a ready ad is held throws that ad away.
  if (rewardedVideoAd) {
    rewardedVideoAd->SetHandlers({});
    rewardedVideoAd->Destroy();
    rewardedVideoAd.reset();
  }
  Sdk::PrimaryAds().LoadRewarded(
      trivexa->AdmobRVideoID, PrimaryAdRequest{},
      inbox_.Wrap<std::shared_ptr<PrimaryRewardedAd>, std::optional<SdkError>>(
          [this](std::shared_ptr<PrimaryRewardedAd> ad, std::optional<SdkError> error) { OnPrimaryLoaded(ad, error); }));
}

void RVManager::OnPrimaryLoaded(std::shared_ptr<PrimaryRewardedAd> ad, const std::optional<SdkError>& error) {
  Trivexa::log("Loading RewardedVideoAd");
  // Either a missing ad or an error counts as failure. rewardedVideoAd was already reset by the
  // load, so it stays empty, and no retry is scheduled here; the next show or availability check
  // requests a new load.
  if (!ad || error) {
    Trivexa::log("HandleRewardedAdFailedToLoad event received with message: " + (error ? error->message : std::string()));
    FirebaseManager::Instance()->logSimpleEvent("SDK_RewardedVideoFailedtoLoad");
    return;
  }
  rewardedVideoAd = ad;
  Trivexa::log("HandleRewardedVideoAdLoaded event received");
  // Attached before any show, because the close handler is what triggers the payout and the next
  // load.
  AttachPrimaryHandlers(*ad);
}

void RVManager::AttachPrimaryHandlers(PrimaryRewardedAd& ad) {
  PrimaryFullScreenHandlers h;
  h.onOpened = inbox_.Wrap<>([] {
    Trivexa::log("HandleRewardedAdOpening event received for RV");
    FirebaseManager::Instance()->logSimpleEvent("SDK_RewardedVideoShown");
  });
  h.onClosed = inbox_.Wrap<>([this] {
    Trivexa* trivexa = Trivexa::Instance();
    Trivexa::log("HandleRewardedVideoAdClosed event received");
    trivexa->lastAdShownTime = ServicesClock::UtcNow();
    // Replaces the ad that just closed. The earned reward is kept in this manager's flags, not in
    // the ad, so it survives the replacement.
    loadRewardedVideoAds();
    trivexa->AdShowingAtTheMoment = false;
    rewardedVideoAdClosed = true;  // the reward callback runs in the next update
    trivexa->enableOpenAdsWhichWereTemporarilyPaused();
  });
  h.onImpression = inbox_.Wrap<>([] { Trivexa::log("HandleRewardedVideoAdImpressionRecorded event received"); });
  h.onClicked = inbox_.Wrap<>([] {
    Trivexa::log("HandleRewardedVideoAdClicked event received");
    FirebaseManager::Instance()->logSimpleEvent("SDK_RewardedVideoClicked");
  });
  // App-open ads stay paused until the next resume.
  h.onFailedToShow = inbox_.Wrap<const SdkError&>([](const SdkError& error) {
    Trivexa::log("HandleRewardedAdFailedToShow event received with message: " + error.message);
  });
  h.onPaid = inbox_.Wrap<const PrimaryAdValue&>([](const PrimaryAdValue&) {
    Trivexa* trivexa = Trivexa::Instance();
    Trivexa::log("Admob Ad Paid.");
    trivexa->lastAdShownTime = ServicesClock::UtcNow();
    // Set when the network reports revenue and cleared again by the close handler.
    trivexa->AdShowingAtTheMoment = true;
    if (trivexa->isDay0) FirebaseManager::Instance()->logSimpleEvent("D0_RV_Imp");
  });
  ad.SetHandlers(std::move(h));
}

// The secondary network's counterpart of onClosed and Update together: the payout happens right
// here, without rewardedVideoAdClosed. If no reward was earned, the callback stays stored, unused,
// until the next show replaces it.
void RVManager::SecondaryHidden() {
  Trivexa* trivexa = Trivexa::Instance();
  Trivexa::log("HandleRewardedVideoAdClosed event received");
  trivexa->lastAdShownTime = ServicesClock::UtcNow();
  loadRewardedVideoAds();
  trivexa->AdShowingAtTheMoment = false;
  if (rewardedVideoAdCallbackAction && rewardedVideoAdisCompleted) {
    rewardedVideoAdisCompleted = false;
    auto callback = std::move(rewardedVideoAdCallbackAction);
    rewardedVideoAdCallbackAction = nullptr;
    callback();
  }
  trivexa->enableOpenAdsWhichWereTemporarilyPaused();
}

void RVManager::SubscribeSecondary() {
  using Info = const SecondaryAdInfo&;
  using Unit = const std::string&;
  // These handlers belong to the network and not to a single ad, so one subscription serves the
  // later loads too.
  SecondaryFullScreenHandlers h;
  h.onLoaded = inbox_.Wrap<Unit, Info>([](Unit, Info) { Trivexa::log("HandleRewardedVideoAdLoaded event received"); });
  h.onLoadFailed = inbox_.Wrap<Unit, const SdkError&>([this](Unit, const SdkError&) {
    Trivexa::log("HandleRewardedAdFailedToLoad event received");
    retryAttempt++;
    // The wait doubles with each failure and is capped by the exponent: attempt 1 waits 2 seconds,
    // attempt 3 waits 8, and attempt 6 and later wait 64.
    retryDelay = std::pow(2.0, std::min(6, retryAttempt));
    // The method is named by a string, which has to match the name registered in Reflect.
    Invoke("loadRewardedVideoAds", static_cast<float>(retryDelay));
  });
  h.onDisplayed = inbox_.Wrap<Unit, Info>([](Unit, Info) {
    FirebaseManager::Instance()->logSimpleEvent("SDK_RewardedVideoShown");
  });
  h.onHidden = inbox_.Wrap<Unit, Info>([this](Unit, Info) { SecondaryHidden(); });
  // A video that could not be displayed has to undo the pause made in showRewardedVideoAds itself,
  // as SecondaryHidden does for one that was shown.
  h.onDisplayFailed = inbox_.Wrap<Unit, const SdkError&, Info>([](Unit, const SdkError&, Info) {
    Trivexa::Instance()->enableOpenAdsWhichWereTemporarilyPaused();
    Trivexa::log("OnRewardedAdFailedToDisplayEvent");
  });
  h.onReceivedReward = inbox_.Wrap<Unit, const SecondaryReward&, Info>(
      [this](Unit, const SecondaryReward&, Info) { rewardedVideoAdisCompleted = true; });
  h.onRevenuePaid = inbox_.Wrap<Unit, Info>([](Unit, Info info) {
    Trivexa* trivexa = Trivexa::Instance();
    FirebaseManager* firebase = FirebaseManager::Instance();
    if (firebase->isFirebaseOkToUse()) firebase->logAdImpression(info);
    trivexa->lastAdShownTime = ServicesClock::UtcNow();
    trivexa->AdShowingAtTheMoment = true;
    if (trivexa->isDay0) firebase->logSimpleEvent("D0_RV_Imp");
    Trivexa::log("OnAdRevenuePaidEvent done");
  });
  h.onClicked = inbox_.Wrap<Unit, Info>([](Unit, Info) {
    FirebaseManager::Instance()->logSimpleEvent("SDK_RewardedVideoClicked");
  });
  Sdk::SecondaryAds().SetRewardedHandlers(std::move(h));
}
