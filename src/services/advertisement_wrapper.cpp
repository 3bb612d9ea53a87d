/*
 * Forwards advertising requests from the game to the Trivexa services object and fills in the
 * arguments callers do not choose, such as the secondary network's banner positions. Each call
 * looks the object up again through Services, so it may appear or go away between calls; without
 * it, the request is logged and dropped.
 */
#include "services/advertisement_wrapper.h"

#include "services/trivexa.h"

VT_REGISTER(AdvertisementWrapper)

void AdvertisementWrapper::Reflect(Reflector<AdvertisementWrapper>& r) {
  r.Method("initAds", &AdvertisementWrapper::initAds)
      .Method("HideBanner", &AdvertisementWrapper::HideBanner)
      .Method("HideBigBanner", &AdvertisementWrapper::HideBigBanner)
      .Method("HideAllBanner", &AdvertisementWrapper::HideAllBanner)
      .Method("ShowInterstitial", &AdvertisementWrapper::ShowInterstitial);
}

void AdvertisementWrapper::Start() {
  // The first instance to start is kept, and a later copy from another scene is destroyed.
  instance.KeepFirst(this, Singleton<AdvertisementWrapper>::Copy::Destroyed);
}

namespace {
// Screens opened on their own (tests, --scene) have no services object.
Trivexa* Services(const char* call) {
  // Callers must test the result for null; the call name is there only to make the warning say
  // which request was dropped.
  Trivexa* trivexa = Trivexa::Instance();
  if (!trivexa) Log::Warning(std::string("AdvertisementWrapper: ") + call + " ignored: no Trivexa services object is loaded");
  return trivexa;
}
}  // namespace

void AdvertisementWrapper::initAds() {
  if (Trivexa* t = Services("initAds"))
    t->initTrivexa(true, PrimaryAdPosition::Top, SecondaryBannerPosition::TopCenter, false);
}

void AdvertisementWrapper::ShowBanner(PrimaryAdSize adSize, PrimaryAdPosition adpos) {
  if (Trivexa* t = Services("ShowBanner")) t->ShowBanner(adSize, adpos, SecondaryBannerPosition::TopCenter, false);
}

void AdvertisementWrapper::ShowBigBanner(PrimaryAdSize, PrimaryAdPosition adpos) {
  // Only the primary network follows the caller's position; the secondary one is fixed at the
  // bottom right.
  if (Trivexa* t = Services("ShowBigBanner")) t->showBigBanner(adpos, SecondaryBannerPosition::BottomRight);
}

void AdvertisementWrapper::HideBanner() {
  if (Trivexa* t = Services("HideBanner")) t->hideBanner();
}

void AdvertisementWrapper::HideBigBanner() {
  if (Trivexa* t = Services("HideBigBanner")) t->hideBigBanner();
}

void AdvertisementWrapper::HideAllBanner() {
  // One lookup serves both hides, so a missing services object gives a single warning.
  if (Trivexa* t = Services("HideAllBanner")) {
    t->hideBanner();
    t->hideBigBanner();
  }
}

void AdvertisementWrapper::ShowInterstitial() {
  if (Trivexa* t = Services("ShowInterstitial")) t->ShowInterestitial(nullptr);
}

void AdvertisementWrapper::ShowRewardedAd(std::function<void()> callBack_Success, std::function<void()> callBack_Fail) {
  // Both callbacks are moved into the services call. If there is no services object, neither of
  // them runs.
  if (Trivexa* t = Services("ShowRewardedAd")) t->showRewardedVideoAds(std::move(callBack_Success), "", std::move(callBack_Fail));
}
