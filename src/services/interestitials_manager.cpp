/*
 * Loads and shows full-screen ads from one of two networks, chosen by areIntertitialsAdmob.
 * ShowInterestitial keeps the caller's callback, pauses the open ads and shows; the close handler
 * then stamps the time, loads the next ad, sees that the callback runs and lifts the pause. The
 * primary network hands over an ad object per load, with handlers attached to each, while the
 * secondary network takes one set of handlers in Start. All handlers pass through the inbox that
 * Update drains.
 */
#include "services/interestitials_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/sdk/sdk.h"
#include "services/firebase_manager.h"
#include "services/services_clock.h"
#include "services/trivexa.h"

VT_REGISTER(InterestitialsManager)

void InterestitialsManager::Reflect(Reflector<InterestitialsManager>& r) {
  r.Field("retryAttempt", &InterestitialsManager::retryAttempt)
      .Field("retryDelay", &InterestitialsManager::retryDelay)
      .Method("loadInterestitials", &InterestitialsManager::loadInterestitials);
}

void InterestitialsManager::OnDestroy() {
  // The ad is shared and may outlive this component, so it is detached from it here.
  if (AdmobInterestitialAd) AdmobInterestitialAd->SetHandlers({});
}

void InterestitialsManager::Start() {
  Trivexa* trivexa = Trivexa::Instance();
  if (trivexa && !trivexa->areIntertitialsAdmob) SubscribeSecondary();
}

void InterestitialsManager::Update() {
  // Drained first, so a close queued by another thread sets interAdClosed in time for the test
  // below in the same frame.
  inbox_.Drain();
  if (interAdClosed) {
    interAdClosed = false;
    if (InterAdClosedCallBack) {
      // Moved out and cleared before the call: it runs once, and a new callback that it stores
      // through ShowInterestitial is not wiped afterwards.
      auto callback = std::move(InterAdClosedCallBack);
      InterAdClosedCallBack = nullptr;
      callback();
    }
  }
}

bool InterestitialsManager::ShowInterestitial(std::function<void()> InterestitialAdClosedEvent) {
  Trivexa* trivexa = Trivexa::Instance();
  if (InterestitialAdClosedEvent) InterAdClosedCallBack = std::move(InterestitialAdClosedEvent);
  // Tested before the event below, so requests refused for time are not counted as show requests.
  if (!trivexa->canShowInterBecauseOfTimeCheck()) {
    Trivexa::log("Cannot Show Ads because of time.");
    return false;
  }
  FirebaseManager::Instance()->logSimpleEvent("SDK_InterShowRequested");
  if (trivexa->areIntertitialsAdmob) {
    if (AdmobInterestitialAd && AdmobInterestitialAd->CanShowAd()) {
      // Paused before Show, so that no app-open ad competes with this one; the close and failure
      // handlers lift the pause.
      trivexa->pauseOpenAdsTemporarily();
      AdmobInterestitialAd->Show();
      return true;
    }
  } else if (Sdk::SecondaryAds().IsInterstitialReady(trivexa->ApplovoinInterestitialUnitID)) {
    trivexa->pauseOpenAdsTemporarily();
    Sdk::SecondaryAds().ShowInterstitial(trivexa->ApplovoinInterestitialUnitID);
    return true;
  }
  Trivexa::log("Inter Ad Failed to Show.");
  // Nothing was ready, so a load is started for a later request; this one is not shown when the
  // load completes.
  loadInterestitials();
  return false;
}

bool InterestitialsManager::isInterestitialReadyToShow() {
  Trivexa* trivexa = Trivexa::Instance();
  const bool ready = trivexa->areIntertitialsAdmob
                         ? AdmobInterestitialAd && AdmobInterestitialAd->CanShowAd()
                         : Sdk::SecondaryAds().IsInterstitialReady(trivexa->ApplovoinInterestitialUnitID);
  // The query has a side effect: each call that finds no ad starts a load, so it is not meant for
  // polling every frame.
  if (!ready) loadInterestitials();
  return ready;
}

void InterestitialsManager::loadInterestitials() {
  Trivexa* trivexa = Trivexa::Instance();
  if (!trivexa) return;
  if (!trivexa->isAdNetworkReady(trivexa->areIntertitialsAdmob)) {
    Trivexa::log("Interstitial not loaded: its ad network is not initialised yet.");
    return;
  }
  if (!trivexa->areIntertitialsAdmob) {
    Sdk::SecondaryAds().LoadInterstitial(trivexa->ApplovoinInterestitialUnitID);
    return;
  }
  // A primary ad object serves for one showing. The old one loses its handlers before it is
  // destroyed, so it can no longer call back, and until the new load answers there is no ad to
  // show.
  if (AdmobInterestitialAd) {
    AdmobInterestitialAd->SetHandlers({});
    AdmobInterestitialAd->Destroy();
    AdmobInterestitialAd.reset();
  }
  Sdk::PrimaryAds().LoadInterstitial(
      trivexa->AdmobInterID, PrimaryAdRequest{},
      inbox_.Wrap<std::shared_ptr<PrimaryInterstitialAd>, std::optional<SdkError>>(
          [this](std::shared_ptr<PrimaryInterstitialAd> ad, std::optional<SdkError> error) { OnPrimaryLoaded(ad, error); }));
}

void InterestitialsManager::OnPrimaryLoaded(std::shared_ptr<PrimaryInterstitialAd> ad,
                                            const std::optional<SdkError>& error) {
  // No retry is scheduled here; the next ShowInterestitial or isInterestitialReadyToShow finds no
  // ad and loads again.
  if (!ad || error) {
    Trivexa::log("AdmobInterHandleFailedToReceiveAd event received with message: " + (error ? error->message : std::string()));
    FirebaseManager::Instance()->logSimpleEvent("SDK_InterFailtoLoad");
    return;
  }
  AdmobInterestitialAd = ad;
  Trivexa::log("AdmobInterHandleAdLoaded event received");
  AttachPrimaryHandlers(*ad);
}

void InterestitialsManager::AttachPrimaryHandlers(PrimaryInterstitialAd& ad) {
  PrimaryFullScreenHandlers h;
  h.onOpened = inbox_.Wrap<>([] { Trivexa::log("AdmobInterHandleAdOpening event received"); });
  h.onClosed = inbox_.Wrap<>([this] {
    Trivexa* trivexa = Trivexa::Instance();
    Trivexa::log("AdmobInterHandleAdClosed event received");
    // onPaid has stamped this already; stamping again moves the time from the start of the ad to
    // its end.
    trivexa->lastAdShownTime = ServicesClock::UtcNow();
    loadInterestitials();
    trivexa->AdShowingAtTheMoment = false;
    interAdClosed = true;  // the caller's callback runs in the next update
    trivexa->enableOpenAdsWhichWereTemporarilyPaused();
  });
  h.onImpression = inbox_.Wrap<>([] { Trivexa::log("AdmobInterHandleAdRecorded event received"); });
  h.onClicked = inbox_.Wrap<>([] {
    Trivexa::log("AdmobInterHandleAdClicked event received");
    FirebaseManager::Instance()->logSimpleEvent("SDK_InterestitialClicked");
  });
  h.onFailedToShow = inbox_.Wrap<const SdkError&>([](const SdkError& error) {
    Trivexa::log("AdmobInterHandleAdFailedToShowAd event received with error: " + error.message);
    // ShowInterestitial paused the open ads before the attempt, so a failed one must lift the
    // pause as well.
    Trivexa::Instance()->enableOpenAdsWhichWereTemporarilyPaused();
  });
  h.onPaid = inbox_.Wrap<const PrimaryAdValue&>([](const PrimaryAdValue&) {
    Trivexa* trivexa = Trivexa::Instance();
    trivexa->lastAdShownTime = ServicesClock::UtcNow();
    // The paid report serves as the sign that the ad is really on screen; onClosed clears the
    // flag.
    trivexa->AdShowingAtTheMoment = true;
    FirebaseManager::Instance()->logSimpleEvent("SDK_InterestitialShown");
    if (trivexa->isDay0) FirebaseManager::Instance()->logSimpleEvent("D0_Inter_Imp");
  });
  ad.SetHandlers(std::move(h));
}

void InterestitialsManager::SecondaryLoadFailed(const std::string& message) {
  Trivexa::log("InterHandleFailedToReceiveAd event received with message: " + message);
  retryAttempt++;
  // The wait doubles with each counted failure: 2 seconds at count 1, 4 at count 2 and 64 at count
  // 6, where the cap holds it.
  retryDelay = std::pow(2.0, std::min(6, retryAttempt));
  FirebaseManager::Instance()->logSimpleEvent("SDK_InterFailtoLoad");
  // loadInterestitials checks the network again when the delay is over, so a retry that comes too
  // early only logs.
  Invoke("loadInterestitials", static_cast<float>(retryDelay));
}

void InterestitialsManager::SubscribeSecondary() {
  using Info = const SecondaryAdInfo&;
  using Unit = const std::string&;
  // These handlers belong to the network service and not to a single ad, so they stay in place
  // across loads.
  SecondaryFullScreenHandlers h;
  h.onLoaded = inbox_.Wrap<Unit, Info>([](Unit, Info) { Trivexa::log("Inter Ad Loaded."); });
  h.onLoadFailed = inbox_.Wrap<Unit, const SdkError&>([this](Unit, const SdkError& e) { SecondaryLoadFailed(e.message); });
  h.onDisplayed = inbox_.Wrap<Unit, Info>([](Unit, Info) { Trivexa::log("InterHandleAdOpening event received"); });
  h.onClicked = inbox_.Wrap<Unit, Info>([](Unit, Info) {
    FirebaseManager::Instance()->logSimpleEvent("SDK_InterestitialClicked");
  });
  h.onHidden = inbox_.Wrap<Unit, Info>([this](Unit, Info) {
    Trivexa* trivexa = Trivexa::Instance();
    Trivexa::log("InterHandleAdClosed event received");
    trivexa->lastAdShownTime = ServicesClock::UtcNow();
    loadInterestitials();
    trivexa->AdShowingAtTheMoment = false;
    // Runs the callback straight away, where the primary network leaves it to the next Update;
    // Wrap has already brought the handler to the main thread.
    if (InterAdClosedCallBack) {
      auto callback = std::move(InterAdClosedCallBack);
      InterAdClosedCallBack = nullptr;
      callback();
    }
    trivexa->enableOpenAdsWhichWereTemporarilyPaused();
  });
  h.onDisplayFailed = inbox_.Wrap<Unit, const SdkError&, Info>([](Unit, const SdkError&, Info) {
    Trivexa::Instance()->enableOpenAdsWhichWereTemporarilyPaused();
  });
  h.onRevenuePaid = inbox_.Wrap<Unit, Info>([](Unit, Info info) {
    Trivexa* trivexa = Trivexa::Instance();
    FirebaseManager* firebase = FirebaseManager::Instance();
    // logAdImpression tests readiness itself; testing here also keeps the log line from claiming a
    // report that was not sent.
    if (firebase->isFirebaseOkToUse()) {
      firebase->logAdImpression(info);
      Trivexa::log("OnAdRevenuePaidEvent done");
    }
    trivexa->lastAdShownTime = ServicesClock::UtcNow();
    trivexa->AdShowingAtTheMoment = true;
    firebase->logSimpleEvent("SDK_InterestitialShown");
    // Sent in addition to the general event, so first-day impressions are part of both counts.
    if (trivexa->isDay0) firebase->logSimpleEvent("D0_Inter_Imp");
    Trivexa::log("OnAdRevenuePaidEvent done");
  });
  Sdk::SecondaryAds().SetInterstitialHandlers(std::move(h));
}
