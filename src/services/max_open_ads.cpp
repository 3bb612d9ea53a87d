/*
 * Connects the secondary network's app-open events to the shared open-ad logic and runs the
 * start-up of the ad networks. Start registers the handlers; InternalOpeanAdOnStartup then
 * configures and initialises the secondary network, whose completion decides about the splash ad,
 * starts interstitial and rewarded loads, and brings up the primary network if a format uses it.
 * The base class's Update drains the inbox and carries out the load and show flags raised here.
 */
#include "services/max_open_ads.h"

#include "platform/sdk/sdk.h"
#include "services/firebase_manager.h"
#include "services/interestitials_manager.h"
#include "services/rv_manager.h"
#include "services/services_clock.h"
#include "services/trivexa.h"

VT_REGISTER(MaxOpenAds)

void MaxOpenAds::Start() {
  SecondaryFullScreenHandlers h;
  h.onLoaded = inbox_.Wrap<const std::string&, const SecondaryAdInfo&>([this](const std::string&, const SecondaryAdInfo&) {
    Loaded();
    // Marks this load as the start-up ad, so that Closed backdates the last-ad time for it. The
    // pending flag is cleared at once, so later loads count as ordinary ones.
    if (flg_loadOpenAdonStartUpForInterLoading) {
      flg_temp = true;
      flg_loadOpenAdonStartUpForInterLoading = false;
    }
  });
  h.onLoadFailed = inbox_.Wrap<const std::string&, const SdkError&>([this](const std::string&, const SdkError& error) {
    LoadFailed(error.message);
    if (flg_loadOpenAdonStartUpForInterLoading) {
      flg_loadOpenAdonStartUpForInterLoading = false;
      Trivexa* trivexa = Trivexa::Instance();
      // With no start-up ad to wait for, the interstitial timer is put in the state of having
      // already run out: at time 1000 with adTimerInter 40 the last ad counts as shown at 960.
      trivexa->lastAdShownTime = ServicesClock::UtcNow() - trivexa->adTimerInter;
      Trivexa::log("Setting LAST at onOpenAdFailed");
    }
  });
  h.onDisplayed = inbox_.Wrap<const std::string&, const SecondaryAdInfo&>(
      [this](const std::string&, const SecondaryAdInfo&) { Opened("OpenAdShown", true); });
  h.onImpression = inbox_.Wrap<const std::string&, const SecondaryAdInfo&>(
      [](const std::string&, const SecondaryAdInfo&) { Trivexa::log("Recorded ad impression"); });
  h.onHidden = inbox_.Wrap<const std::string&, const SecondaryAdInfo&>(
      [this](const std::string&, const SecondaryAdInfo&) { Closed(true); });
  h.onDisplayFailed = inbox_.Wrap<const std::string&, const SdkError&, const SecondaryAdInfo&>(
      [this](const std::string&, const SdkError& error, const SecondaryAdInfo&) { FailedToShow(error.message); });
  // Takes no this pointer, since everything it needs comes from the shared Firebase and Trivexa
  // instances.
  h.onRevenuePaid = inbox_.Wrap<const std::string&, const SecondaryAdInfo&>([](const std::string&, const SecondaryAdInfo& info) {
    FirebaseManager* firebase = FirebaseManager::Instance();
    if (firebase->isFirebaseOkToUse()) firebase->logAdImpression(info);
    Trivexa::log("OnAdRevenuePaidEvent done");
    if (Trivexa::Instance()->isDay0) firebase->logSimpleEvent("D0_OpenAd_Imp");
  });
  Sdk::SecondaryAds().SetAppOpenHandlers(std::move(h));
}

bool MaxOpenAds::IsOpenAdAvailable() {
  const Trivexa* trivexa = Trivexa::Instance();
  // The null test comes first, so the ad ID is read only when there is a Trivexa; without one the
  // ad counts as not loaded.
  return Available(trivexa && Sdk::SecondaryAds().IsAppOpenReady(trivexa->ApplovinOpenAdID));
}

void MaxOpenAds::LoadOpenAds() {
  if (!NetworkReady(false)) return;
  Trivexa::log("Loading Open Ads. ");
  Sdk::SecondaryAds().LoadAppOpen(Trivexa::Instance()->ApplovinOpenAdID);
}

void MaxOpenAds::ShowAd() {
  Trivexa* trivexa = Trivexa::Instance();
  FirebaseManager::Instance()->logSimpleEvent("OpenAdShowRequested");
  // Readiness is asked again because ShowSoon calls this after a delay, and the ad may no longer
  // be ready by then.
  if (!Sdk::SecondaryAds().IsAppOpenReady(trivexa->ApplovinOpenAdID)) {
    Trivexa::log("Cannot Show OpenAd, Either its Null of Its Not Loaded.");
    return;
  }
  // The background goes up before the ad; Update takes it down once Closed or FailedToShow has set
  // OpenAdDismissed.
  if (trivexa->OpenAdBG) trivexa->OpenAdBG->SetActive(true);
  Sdk::SecondaryAds().ShowAppOpen(trivexa->ApplovinOpenAdID);
}

void MaxOpenAds::InternalOpeanAdOnStartup() {
  const Trivexa& trivexa = *Trivexa::Instance();
  SecondaryAdNetwork& network = Sdk::SecondaryAds();
  // The key, consent, user ID and age setting are handed over before Initialize, so the network
  // has them when it starts.
  network.SetSdkKey(trivexa.ApplovinSDKKey);
  network.SetHasUserConsent(trivexa._Consent);
  network.SetUserId("USER_ID");
  network.SetIsAgeRestrictedUser(trivexa.isChildDirected);
  network.Initialize(inbox_.Wrap<const SecondarySdkConfiguration&>(
      [this](const SecondarySdkConfiguration&) { OnNetworkInitialised(); }));
}

void MaxOpenAds::OnNetworkInitialised() {
  Trivexa* trivexa = Trivexa::Instance();
  Trivexa::log("Max SDK Initted.");
  // Set before the loads below, so code they reach already sees the network as initialised.
  trivexa->MaxSDKInitialized = true;
  // DecideOnStartUp only raises the load flag and Update sends the load. The pending mark set here
  // lets the load handlers recognise the start-up ad's result.
  if (DecideOnStartUp()) {
    flg_loadOpenAdonStartUpForInterLoading = true;
    Trivexa::log("Call sent to load OpenAds.");
  }
  // Formats served by the primary network are left out here; their first load waits for that
  // network's own completion callback.
  if (!trivexa->areIntertitialsAdmob)
    if (InterestitialsManager* inters = InterestitialsManager::Instance()) inters->loadInterestitials();
  if (!trivexa->areRewardedAdmob)
    if (RVManager* rv = RVManager::Instance()) rv->loadRewardedVideoAds();
  if (trivexa->isTestModeEnabled) Sdk::SecondaryAds().ShowMediationDebugger();
  InitialisePrimaryForOtherFormats();
  trivexa->OnAdNetworkInitialised(false);
}

void MaxOpenAds::InitialisePrimaryForOtherFormats() {
  Trivexa* trivexa = Trivexa::Instance();
  // One format on the primary network is enough to initialise it; when all three switches are off
  // it is never started from here.
  if (!trivexa->isBannerAdmob && !trivexa->areRewardedAdmob && !trivexa->areIntertitialsAdmob) {
    Trivexa::log("Admob Not Inited for Banners.");
    return;
  }
  PrimaryAdNetwork& primary = Sdk::PrimaryAds();
  primary.SetRaiseAdEventsOnMainThread(true);
  primary.Initialize(inbox_.Wrap<const PrimaryInitStatus&>([](const PrimaryInitStatus&) {
    Trivexa* t = Trivexa::Instance();
    Trivexa::log(t->areIntertitialsAdmob || t->areRewardedAdmob ? "Admob Inited for Inters or Rewarded."
                                                                : "Admob Inited for Banners.");
    // The flag comes before the loads for the same reason as on the secondary side, and the shared
    // notification goes out last, with true naming the primary network.
    t->AdmobSDKInitialized = true;
    if (t->areIntertitialsAdmob)
      if (InterestitialsManager* inters = InterestitialsManager::Instance()) inters->loadInterestitials();
    if (t->areRewardedAdmob)
      if (RVManager* rv = RVManager::Instance()) rv->loadRewardedVideoAds();
    t->OnAdNetworkInitialised(true);
  }));
}
