#pragma once
// The one door from the game's screens to advertising. A persistent
// singleton that forwards every request to the services component.
#include <functional>

#include "platform/engine/engine.h"
#include "platform/sdk/primary_ads.h"

class AdvertisementWrapper : public Behaviour {
  VT_COMPONENT(AdvertisementWrapper, Behaviour)

  static inline Singleton<AdvertisementWrapper> instance;  // the first, kept across scenes

  void Start() override;

  void initAds();
  void ShowBanner(PrimaryAdSize adSize, PrimaryAdPosition adpos);
  // The size is not used: the banner manager sets the large banner's size.
  void ShowBigBanner(PrimaryAdSize adSize, PrimaryAdPosition adpos);
  void HideBanner();
  void HideBigBanner();
  void HideAllBanner();
  void ShowInterstitial();
  void ShowRewardedAd(std::function<void()> callBack_Success, std::function<void()> callBack_Fail);

  static void Reflect(Reflector<AdvertisementWrapper>& r);
};
