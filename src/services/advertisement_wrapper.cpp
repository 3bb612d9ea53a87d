#include "services/advertisement_wrapper.h"

AdvertisementWrapper* AdvertisementWrapper::instance = nullptr;

VT_REGISTER(AdvertisementWrapper)

void AdvertisementWrapper::Reflect(Reflector<AdvertisementWrapper>& r) {
  r.Method("initAds", &AdvertisementWrapper::initAds)
      .Method("HideBanner", &AdvertisementWrapper::HideBanner)
      .Method("HideBigBanner", &AdvertisementWrapper::HideBigBanner)
      .Method("HideAllBanner", &AdvertisementWrapper::HideAllBanner)
      .Method("ShowInterstitial", &AdvertisementWrapper::ShowInterstitial);
}

void AdvertisementWrapper::Start() {
  if (instance && instance != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void AdvertisementWrapper::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Until the services component is wired in, each request is only written to
// the services log; a rewarded request then runs neither callback, as a
// request that stops early does.
namespace {
void Request(const std::string& what) { Log::Info("Trivexa: " + what); }
}  // namespace

void AdvertisementWrapper::initAds() { Request("initAds"); }
void AdvertisementWrapper::ShowBanner(PrimaryAdSize, PrimaryAdPosition) { Request("ShowBanner"); }
void AdvertisementWrapper::ShowBigBanner(PrimaryAdSize, PrimaryAdPosition) { Request("showBigBanner"); }
void AdvertisementWrapper::HideBanner() { Request("hideBanner"); }
void AdvertisementWrapper::HideBigBanner() { Request("hideBigBanner"); }
void AdvertisementWrapper::HideAllBanner() {
  HideBanner();
  HideBigBanner();
}
void AdvertisementWrapper::ShowInterstitial() { Request("ShowInterestitial"); }
void AdvertisementWrapper::ShowRewardedAd(std::function<void()>, std::function<void()>) { Request("showRewardedVideoAds"); }
