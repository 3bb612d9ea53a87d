/*
 * Passes ad requests on to the AdvertisementWrapper and fills in the banners' size and place. The
 * wrapper is looked up again on each call and nothing is stored here, so a request made before it
 * exists is dropped, not queued.
 */
#include "shell/ad_requests.h"

#include "services/advertisement_wrapper.h"

namespace AdRequests {
namespace {
AdvertisementWrapper* Facade() { return AdvertisementWrapper::instance; }
}  // namespace

void InitAds() {
  if (auto* ads = Facade()) ads->initAds();
}
void ShowTopBanner() {
  if (auto* ads = Facade()) ads->ShowBanner(PrimaryAdSize::Banner(), PrimaryAdPosition::Top);
}
void ShowBigBanner() {
  if (auto* ads = Facade()) ads->ShowBigBanner(PrimaryAdSize::MediumRectangle(), PrimaryAdPosition::BottomRight);
}
void HideBigBanner() {
  if (auto* ads = Facade()) ads->HideBigBanner();
}
void HideAllBanner() {
  if (auto* ads = Facade()) ads->HideAllBanner();
}
void ShowInterstitial() {
  if (auto* ads = Facade()) ads->ShowInterstitial();
}
void ShowRewarded(std::function<void()> success, std::function<void()> failed) {
  if (auto* ads = Facade()) ads->ShowRewardedAd(std::move(success), std::move(failed));
}
// Lets a caller find out beforehand, since the request functions return nothing.
bool HaveFacade() { return Facade() != nullptr; }
}  // namespace AdRequests
