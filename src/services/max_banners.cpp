/*
 * Creates, shows and destroys the two banner formats, and keeps the shared flags on Trivexa in
 * step with what the network reports. Start registers the handlers through the inbox, and Update
 * drains that inbox each frame. A show request clears the format's pending-hide flag and a hide
 * request sets it, so the load handler can tell whether a banner that arrives late is still
 * wanted. The being-shown flags turn true in the load handler, not in the show calls.
 */
#include "services/max_banners.h"

#include "platform/sdk/sdk.h"
#include "services/firebase_manager.h"
#include "services/services_text.h"
#include "services/trivexa.h"

VT_REGISTER(MaxBanners)

void MaxBanners::Reflect(Reflector<MaxBanners>& r) {
  r.Method("hideBanner", &MaxBanners::hideBanner).Method("hideBigBanner", &MaxBanners::hideBigBanner);
}

void MaxBanners::Start() { Subscribe(); }

void MaxBanners::Update() { inbox_.Drain(); }

void MaxBanners::Subscribe() {
  using Info = const SecondaryAdInfo&;
  using Unit = const std::string&;
  // One factory builds the handlers for both formats. The inner handlers copy big instead of
  // referring to it, because they are called long after this lambda's argument is gone.
  auto handlers = [this](bool big) {
    SecondaryBannerHandlers h;
    h.onLoaded = inbox_.Wrap<Unit, Info>([big](Unit, Info) {
      Trivexa* trivexa = Trivexa::Instance();
      Trivexa::log(big ? "BigBannerHandleAdLoaded event received" : "BannerHandleAdLoaded event received");
      // Covers a hide that came while the ad was loading: hideBanner left the flag set, so this
      // load is answered with a hide and the banner is not marked as shown. The flag is used up
      // here, so one hide request cancels one load.
      bool& hidePending = big ? trivexa->bigBannerHideCallSent : trivexa->bannerHideCallSent;
      if (hidePending) {
        hidePending = false;
        if (big) Sdk::SecondaryAds().HideMRec(trivexa->ApplovinBigBannerUnitID);
        else Sdk::SecondaryAds().HideBanner(trivexa->ApplovinBannerUnitID);
        return;
      }
      (big ? trivexa->BigbannerBeingShown : trivexa->bannerBeingShown) = true;
    });
    // A failed load clears the being-shown flag, so an opening app-open ad does not note this
    // banner as one to bring back.
    h.onLoadFailed = inbox_.Wrap<Unit, const SdkError&>([big](Unit, const SdkError& error) {
      Trivexa* trivexa = Trivexa::Instance();
      Trivexa::log(std::string(big ? "BigBannerHandleFailedToReceiveAd event received with message: "
                                   : "BannerHandleFailedToReceiveAd event received with message: ") +
                   error.message);
      (big ? trivexa->BigbannerBeingShown : trivexa->bannerBeingShown) = false;
    });
    h.onRevenuePaid = inbox_.Wrap<Unit, Info>([big](Unit, Info info) {
      FirebaseManager* firebase = FirebaseManager::Instance();
      if (firebase->isFirebaseOkToUse()) {
        firebase->logAdImpression(info);
        Trivexa::log(big ? "OnAdRevenuePaidEventBigBanner done" : "OnAdRevenuePaidEventBanner done");
        firebase->logSimpleEvent(big ? "BigBannerShown" : "SimpleBannerShown");
      }
      if (Trivexa::Instance()->isDay0) firebase->logSimpleEvent("D0_Banner_Imp");
      Trivexa::log("OnAdRevenuePaidEvent done");
    });
    return h;
  };
  Sdk::SecondaryAds().SetBannerHandlers(handlers(false));
  Sdk::SecondaryAds().SetMRecHandlers(handlers(true));
}

void MaxBanners::ShowBanner(SecondaryBannerPosition bannerPosition, bool overRideFirebaseSize) {
  Trivexa* trivexa = Trivexa::Instance();
  // Done before the readiness checks, so even a request that returns early withdraws an older hide
  // and records the position and override.
  trivexa->bannerHideCallSent = false;
  isBannerOverridden = overRideFirebaseSize;
  CurrentSimpleBannerPosition = bannerPosition;
  Trivexa::log(std::string("Banner Size is Adaptive:") + ServicesText::Bool(trivexa->isBannerAdaptive) +
               " Unless it is Overridden: Override Value is " + ServicesText::Bool(overRideFirebaseSize));
  if (!trivexa->AdsSDKInitialized) {
    // Remembers that a banner was asked for too early; hideBanner clears this again, so a later
    // hide withdraws the request.
    trivexa->bannerCalledBeforeInit = true;
    Trivexa::log(" Calling Show Banner SDK is not Initialized. Make sure you have called init funtion.");
    return;
  }
  if (!trivexa->BannerNetworkReady(false, false)) return;
  SecondaryAdNetwork& network = Sdk::SecondaryAds();
  const std::string& unit = trivexa->ApplovinBannerUnitID;
  // The override wins over the adaptive setting: with isBannerAdaptive true and
  // overRideFirebaseSize true the plain banner is created, and only true with false takes the
  // adaptive branch.
  if (!trivexa->isBannerAdaptive || overRideFirebaseSize) {
    Trivexa::log("Showing Banner: Size Banner");
    network.CreateBanner(unit, bannerPosition);
    network.SetBannerBackgroundColor(unit, SdkColor{0, 0, 0, 255});
  } else {
    network.CreateBanner(unit, bannerPosition);
    network.SetBannerExtraParameter(unit, "adaptive_banner", "true");
    Trivexa::log("Showing Adaptive Banner");
  }
  network.ShowBanner(unit);
}

void MaxBanners::hideBanner() {
  Trivexa* trivexa = Trivexa::Instance();
  // The flags change even when the network is not ready and nothing can be destroyed; the pending
  // hide then still applies to a load that reports later.
  trivexa->bannerHideCallSent = true;
  trivexa->bannerBeingShown = false;
  trivexa->bannerCalledBeforeInit = false;
  Trivexa::log("Hiding BannerAds");
  if (trivexa->isAdNetworkReady(false)) Sdk::SecondaryAds().DestroyBanner(trivexa->ApplovinBannerUnitID);
}

void MaxBanners::showBigBanner(SecondaryBannerPosition bigBannerPosition) {
  Trivexa* trivexa = Trivexa::Instance();
  trivexa->bigBannerHideCallSent = false;
  CurrentBigBannerPosition = bigBannerPosition;
  if (!trivexa->AdsSDKInitialized) {
    Trivexa::log("SDK is not Initialized. Make sure you have called init function.");
    return;
  }
  if (!trivexa->BannerNetworkReady(false, true)) return;
  Sdk::SecondaryAds().CreateMRec(trivexa->ApplovinBigBannerUnitID, bigBannerPosition);
  Sdk::SecondaryAds().ShowMRec(trivexa->ApplovinBigBannerUnitID);
}

void MaxBanners::hideBigBanner() {
  Trivexa* trivexa = Trivexa::Instance();
  trivexa->bigBannerHideCallSent = true;
  trivexa->BigbannerBeingShown = false;
  trivexa->bigBannerCalledBeforeInit = false;
  Trivexa::log("Hiding BigBannerAds: ");
  if (trivexa->isAdNetworkReady(false)) Sdk::SecondaryAds().DestroyMRec(trivexa->ApplovinBigBannerUnitID);
}
