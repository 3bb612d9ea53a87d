#pragma once
// App-open ads from the secondary network (the default choice). Its start-up
// also initialises the secondary network, and the primary one when any other
// format is served from it.
#include "services/open_ads_manager.h"

class MaxOpenAds : public OpenAdsManager {
  VT_COMPONENT(MaxOpenAds, OpenAdsManager)

  static inline Singleton<MaxOpenAds, ClaimWhen::Awake, ClaimRule::First> _Instance;  // the first one awake
  // The one awake, or the first in the world when none has woken yet.
  static MaxOpenAds* Instance() { return _Instance.Find(); }

  bool flg_loadOpenAdonStartUpForInterLoading = false;  // the start-up load is pending

  MaxOpenAds() = default;
  MaxOpenAds(const MaxOpenAds& other) : OpenAdsManager(other) {}

  void Start() override;

  bool IsOpenAdAvailable() override;
  void LoadOpenAds() override;
  void InternalOpeanAdOnStartup() override;

 protected:
  void ShowAd() override;

 private:
  void OnNetworkInitialised();
  void InitialisePrimaryForOtherFormats();
};
