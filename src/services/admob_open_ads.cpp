/*
 * Loads and shows app-open ads from the primary network and also runs the start-up of both ad
 * networks. InternalOpeanAdOnStartup initialises the primary network; its callback starts the
 * loads for the formats served from there, then initialises the secondary network if some format
 * still needs it. Loading stores the ad and attaches handlers that pass its events to the base
 * class. SDK callbacks are wrapped by the inbox inherited from OpenAdsManager.
 */
#include "services/admob_open_ads.h"

#include "platform/sdk/sdk.h"
#include "services/firebase_manager.h"
#include "services/interestitials_manager.h"
#include "services/rv_manager.h"
#include "services/services_text.h"
#include "services/trivexa.h"

VT_REGISTER(AdmobOpenAds)

void AdmobOpenAds::OnDestroy() {
  // The ad is shared and may outlive this component, while its handlers capture this, so they are
  // cleared here.
  if (appOpenAd) appOpenAd->SetHandlers({});
}

bool AdmobOpenAds::IsOpenAdAvailable() { return Available(appOpenAd != nullptr); }

void AdmobOpenAds::LoadOpenAds() {
  if (!NetworkReady(true)) return;
  adRequest = PrimaryAdRequest{};
  Sdk::PrimaryAds().LoadAppOpen(
      Trivexa::Instance()->AdmobOpenAdID, adRequest,
      inbox_.Wrap<std::shared_ptr<PrimaryAppOpenAd>, std::optional<SdkError>>(
          [this](std::shared_ptr<PrimaryAppOpenAd> ad, std::optional<SdkError> error) {
            // A missing ad counts as a failure even without an error, in which case the message is
            // empty.
            if (!ad || error) {
              LoadFailed(error ? error->message : std::string());
              FirebaseManager::Instance()->logSimpleEvent("SDK_OpenAdFailedToLoad");
              return;
            }
            Log::Info("Admob App open ad loaded with response : " + ad->ResponseInfo());
            appOpenAd = ad;
            // Handlers are attached before Loaded tells the base class, so an ad shown in response
            // already reports its events.
            AttachHandlers(*ad);
            Loaded();
          }));
}

void AdmobOpenAds::AttachHandlers(PrimaryAppOpenAd& ad) {
  PrimaryFullScreenHandlers h;
  h.onOpened = inbox_.Wrap<>([this] { Opened("SDK_OpenAdShown", false); });
  h.onClosed = inbox_.Wrap<>([this] {
    Closed(false);
    // A shown ad is not kept for reuse: with the pointer empty, ShowAd refuses until another load
    // succeeds.
    appOpenAd.reset();
  });
  h.onFailedToShow = inbox_.Wrap<const SdkError&>([this](const SdkError& error) { FailedToShow(error.message); });
  h.onPaid = inbox_.Wrap<const PrimaryAdValue&>([](const PrimaryAdValue& value) {
    Trivexa::log("openAdPaid " + ServicesText::Number(value.valueMicros / 1e6) + " " + value.currencyCode);
    if (Trivexa::Instance()->isDay0) FirebaseManager::Instance()->logSimpleEvent("D0_OpenAd_Imp");
  });
  h.onImpression = inbox_.Wrap<>([] { Log::Info("App open ad recorded an impression."); });
  h.onClicked = inbox_.Wrap<>([] { Log::Info("App open ad was clicked."); });
  ad.SetHandlers(std::move(h));
}

void AdmobOpenAds::ShowAd() {
  Trivexa* trivexa = Trivexa::Instance();
  // Holding an ad is not enough; the SDK must also still agree to show it.
  if (!appOpenAd || !appOpenAd->CanShowAd()) {
    Trivexa::log("App open ad is not ready yet.");
    return;
  }
  FirebaseManager::Instance()->logSimpleEvent("SDK_OpenAdShowRequested");
  // The optional background goes up before the ad is shown, so it is already in place behind it.
  if (trivexa->OpenAdBG) trivexa->OpenAdBG->SetActive(true);
  appOpenAd->Show();
}

void AdmobOpenAds::InternalOpeanAdOnStartup() {
  Sdk::PrimaryAds().Initialize(
      inbox_.Wrap<const PrimaryInitStatus&>([this](const PrimaryInitStatus&) { OnPrimaryInitialised(); }));
}

void AdmobOpenAds::OnPrimaryInitialised() {
  Trivexa* trivexa = Trivexa::Instance();
  Sdk::PrimaryAds().SetRaiseAdEventsOnMainThread(true);
  // Set before the loads below are requested, so whatever they call already sees the primary
  // network as initialised.
  trivexa->AdmobSDKInitialized = true;
  if (DecideOnStartUp()) {
    flg_temp = true;
    Trivexa::log("Call sent to load OpenAds.");
  }
  Trivexa::log("Admob SDK Initted.");
  // Each format is loaded by one network only: here when its flag names the primary, otherwise in
  // the secondary network's callback.
  if (trivexa->areIntertitialsAdmob)
    if (InterestitialsManager* inters = InterestitialsManager::Instance()) inters->loadInterestitials();
  if (trivexa->areRewardedAdmob)
    if (RVManager* rv = RVManager::Instance()) rv->loadRewardedVideoAds();
  trivexa->OnAdNetworkInitialised(true);
  // The secondary network is skipped only when interstitials, rewarded videos and banners all come
  // from the primary. If just the banners do not, it is still initialised.
  if (trivexa->areIntertitialsAdmob && trivexa->areRewardedAdmob) {
    Trivexa::log("Inters & RV from Admob.");
    // The secondary network still serves the banners unless they come from here too.
    if (trivexa->isBannerAdmob) return;
    Trivexa::log("Banners are Max, Initing Max.");
  } else {
    Trivexa::log("Inters or Rewarded are Max, Initing Max.");
  }
  InitialiseSecondaryForOtherFormats();
}

void AdmobOpenAds::InitialiseSecondaryForOtherFormats() {
  const Trivexa& trivexa = *Trivexa::Instance();
  SecondaryAdNetwork& network = Sdk::SecondaryAds();
  // Key, consent and the age and sale settings are given before Initialize, so they are in force
  // when the network starts.
  network.SetSdkKey(trivexa.ApplovinSDKKey);
  network.SetHasUserConsent(trivexa._Consent);
  network.SetUserId("USER_ID");
  network.SetIsAgeRestrictedUser(trivexa.isChildDirected);
  // One flag drives both settings: a child-directed app is marked age-restricted and do-not-sell.
  network.SetDoNotSell(trivexa.isChildDirected);
  network.Initialize(inbox_.Wrap<const SecondarySdkConfiguration&>([](const SecondarySdkConfiguration&) {
    Trivexa* t = Trivexa::Instance();
    t->MaxSDKInitialized = true;
    // The reverse of the test in OnPrimaryInitialised, so a format already loaded there is not
    // requested twice.
    if (!t->areIntertitialsAdmob)
      if (InterestitialsManager* inters = InterestitialsManager::Instance()) inters->loadInterestitials();
    if (!t->areRewardedAdmob)
      if (RVManager* rv = RVManager::Instance()) rv->loadRewardedVideoAds();
    if (t->isTestModeEnabled) Sdk::SecondaryAds().ShowMediationDebugger();
    Trivexa::log("Max SDK Initted.");
    // False marks the secondary network; the primary's callback passes true.
    t->OnAdNetworkInitialised(false);
  }));
}
