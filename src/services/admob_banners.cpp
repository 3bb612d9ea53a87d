/*
 * Creates, loads, replaces and removes the small and large banner views of the primary network. A
 * show request records its settings, checks that the network is ready, discards the old view and
 * loads a new one; SDK events come back through inbox_, which Update drains. The hide and shown
 * flags live on the shared Trivexa object, where the load handlers read them to decide whether a
 * finished load still counts. The small and large banners follow the same path with separate views
 * and flags.
 */
#include "services/admob_banners.h"

#include "platform/sdk/sdk.h"
#include "services/firebase_manager.h"
#include "services/services_text.h"
#include "services/trivexa.h"

VT_REGISTER(AdmobBanners)

void AdmobBanners::Reflect(Reflector<AdmobBanners>& r) {
  r.Method("hideBanner", &AdmobBanners::hideBanner).Method("hideBigBanner", &AdmobBanners::hideBigBanner);
}

// The wrapped SDK callbacks depend on this drain, so they wait while the component is not being
// updated.
void AdmobBanners::Update() { inbox_.Drain(); }

void AdmobBanners::OnDestroy() {
  // The small banner's handlers capture this, as do the large one's, so they are detached before
  // the views are destroyed and released.
  for (auto* view : {&SimplebannerView, &BigBannerView})
    if (*view) {
      (*view)->SetHandlers({});
      (*view)->Destroy();
      view->reset();
    }
}

namespace {
void Paid(const char* line, const PrimaryAdValue& value) {
  // The SDK gives the value in millionths of a currency unit: 2500000 is logged as 2.5.
  Trivexa::log(line + ServicesText::Number(value.valueMicros / 1e6) + " " + value.currencyCode);
}
}  // namespace

PrimaryBannerHandlers AdmobBanners::SmallHandlers() {
  PrimaryBannerHandlers h;
  h.onLoaded = inbox_.Wrap<>([this] {
    Trivexa* trivexa = Trivexa::Instance();
    Trivexa::log("BannerHandleAdLoaded event received");
    // A hide may come while the load is still under way. The late load then uses up the flag and
    // returns before the shown event and bannerBeingShown, so a hidden banner is not counted as
    // shown. The view is checked because hideBanner releases it.
    if (trivexa->bannerHideCallSent) {
      if (SimplebannerView) SimplebannerView->Hide();
      trivexa->bannerHideCallSent = false;
      return;
    }
    FirebaseManager::Instance()->logSimpleEvent("SDK_SimpleBannerShown");
    // Set on a finished load, not on the request, so the flag stays unset while an ad is loading
    // or after it fails.
    trivexa->bannerBeingShown = true;
  });
  h.onLoadFailed = inbox_.Wrap<const SdkError&>([](const SdkError& error) {
    Trivexa::log("BannerHandleFailedToReceiveAd event received with message: " + error.message);
    FirebaseManager::Instance()->logSimpleEvent("SDK_BannerFailedtoLoad");
  });
  h.onOpened = inbox_.Wrap<>([] { Trivexa::log("BannerHandleAdOpened event received"); });
  h.onClosed = inbox_.Wrap<>([] { Trivexa::log("BannerHandleAdClosed event received"); });
  h.onPaid = inbox_.Wrap<const PrimaryAdValue&>([](const PrimaryAdValue& value) {
    Paid("onBannerAdPaid ", value);
    if (Trivexa::Instance()->isDay0) FirebaseManager::Instance()->logSimpleEvent("D0_Banner_Imp");
  });
  return h;
}

PrimaryBannerHandlers AdmobBanners::BigHandlers() {
  PrimaryBannerHandlers h;
  h.onLoaded = inbox_.Wrap<>([this] {
    Trivexa* trivexa = Trivexa::Instance();
    Trivexa::log("BigBannerHandleAdLoaded event received");
    // The same late-load rule as for the small banner, with the large banner's own flag, so hiding
    // one size does not affect the other.
    if (trivexa->bigBannerHideCallSent) {
      if (BigBannerView) BigBannerView->Hide();
      trivexa->bigBannerHideCallSent = false;
      return;
    }
    FirebaseManager::Instance()->logSimpleEvent("SDK_BigBannerShown");
    trivexa->BigbannerBeingShown = true;
  });
  h.onLoadFailed = inbox_.Wrap<const SdkError&>([](const SdkError& error) {
    Trivexa::log("BigBannerHandleFailedToReceiveAd event received with message: " + error.message);
    FirebaseManager::Instance()->logSimpleEvent("SDK_BigBanerFailedtoLoad");
  });
  h.onOpened = inbox_.Wrap<>([] { Trivexa::log("BigBannerHandleAdOpened event received"); });
  h.onClosed = inbox_.Wrap<>([] { Trivexa::log("BannerHandleAdClosed event received"); });
  h.onPaid = inbox_.Wrap<const PrimaryAdValue&>([](const PrimaryAdValue& value) {
    if (Trivexa::Instance()->isDay0) FirebaseManager::Instance()->logSimpleEvent("D0_Banner_Imp");
    Paid("onBigBannerAdPaid ", value);
  });
  return h;
}

void AdmobBanners::ShowBanner(PrimaryAdSize adSize, PrimaryAdPosition bannerPosition, bool overRideFirebaseSize) {
  Trivexa* trivexa = Trivexa::Instance();
  // A new request cancels an earlier hide; otherwise the load handler would hide the banner just
  // asked for.
  trivexa->bannerHideCallSent = false;
  isCurrentoverRideFirebaseSize = overRideFirebaseSize;
  CurrentSimpleBannerPosition = bannerPosition;
  CurrentSimpleBannerSize = adSize;
  Trivexa::log(std::string("Banner Size is Adaptive:") + ServicesText::Bool(trivexa->isBannerAdaptive) +
               " Unless it is Overridden: Override Value is " + ServicesText::Bool(overRideFirebaseSize));
  // The position, size and override are already stored when this returns early, and an existing
  // view is left as it was.
  if (!trivexa->BannerNetworkReady(true, false)) return;
  // The adaptive size replaces the caller's adSize, unless the caller insists on its own through
  // overRideFirebaseSize.
  if (trivexa->isBannerAdaptive && !overRideFirebaseSize) {
    CurrentSimpleBannerSize = PrimaryAdSize::CurrentOrientationAnchoredAdaptive(PrimaryAdSize::FullWidth);
    Trivexa::log("Showing Adaptive Banner");
  } else {
    Trivexa::log("Showing Custom Size Banner");
  }
  // The old view is silenced before it is destroyed, so its events are not mistaken for those of
  // its replacement.
  if (SimplebannerView) {
    SimplebannerView->SetHandlers({});
    SimplebannerView->Destroy();
  }
  SimplebannerView = Sdk::PrimaryAds().CreateBannerView(trivexa->AdmobBannerID, CurrentSimpleBannerSize,
                                                        CurrentSimpleBannerPosition);
  SimpleBannerRequest = PrimaryAdRequest{};
  // Handlers go on before LoadAd so that no result of the load can arrive unheard.
  SimplebannerView->SetHandlers(SmallHandlers());
  SimplebannerView->LoadAd(SimpleBannerRequest);
  FirebaseManager::Instance()->logSimpleEvent("SDK_BannerShowRequested");
}

void AdmobBanners::showBigBanner(PrimaryAdPosition bigBannerPosition) {
  Trivexa* trivexa = Trivexa::Instance();
  trivexa->bigBannerHideCallSent = false;
  CurrentBigBannerPosition = bigBannerPosition;
  // The second argument is true here and false in ShowBanner, telling the two banner kinds apart.
  if (!trivexa->BannerNetworkReady(true, true)) return;
  if (BigBannerView) {
    BigBannerView->SetHandlers({});
    BigBannerView->Destroy();
  }
  // The large banner has a fixed size, so unlike the small one it has no adaptive choice and no
  // override.
  BigBannerView = Sdk::PrimaryAds().CreateBannerView(trivexa->AdmobBigBannerID, PrimaryAdSize::MediumRectangle(),
                                                     CurrentBigBannerPosition);
  BigBannerRequest = PrimaryAdRequest{};
  BigBannerView->SetHandlers(BigHandlers());
  BigBannerView->LoadAd(BigBannerRequest);
  FirebaseManager::Instance()->logSimpleEvent("SDK_BigBannerShowRequested");
}

void AdmobBanners::hideBanner() {
  Trivexa* trivexa = Trivexa::Instance();
  // The flags change even when no view exists, so a hide also withdraws a show that was called
  // before initialisation.
  trivexa->bannerHideCallSent = true;
  trivexa->bannerBeingShown = false;
  trivexa->bannerCalledBeforeInit = false;
  if (!SimplebannerView) return;
  SimplebannerView->SetHandlers({});
  SimplebannerView->Destroy();
  // Releasing the pointer makes a second hide stop at the null check above, after setting the
  // flags again.
  SimplebannerView.reset();
  Trivexa::log("Hiding BannerAds");
}

void AdmobBanners::hideBigBanner() {
  Trivexa* trivexa = Trivexa::Instance();
  // Separate flags from hideBanner, but the same order: flags first, then handlers off, destroy
  // and release.
  trivexa->bigBannerHideCallSent = true;
  trivexa->BigbannerBeingShown = false;
  trivexa->bigBannerCalledBeforeInit = false;
  if (!BigBannerView) return;
  BigBannerView->SetHandlers({});
  BigBannerView->Destroy();
  BigBannerView.reset();
  Trivexa::log("Hiding BigBannerAds: ");
}
