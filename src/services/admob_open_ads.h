#pragma once
// App-open ads from the primary network. Its start-up initialises the primary
// network and, unless both interstitials and rewarded videos come from it,
// the secondary one too.
#include <memory>

#include "platform/sdk/primary_ads.h"
#include "services/open_ads_manager.h"

class AdmobOpenAds : public OpenAdsManager {
  VT_COMPONENT(AdmobOpenAds, OpenAdsManager)

  static inline Singleton<AdmobOpenAds, ClaimWhen::Awake, ClaimRule::First> _Instance;  // the first one awake
  // The one awake, or the first in the world when none has woken yet.
  static AdmobOpenAds* Instance() { return _Instance.Find(); }

  std::shared_ptr<PrimaryAppOpenAd> appOpenAd;
  PrimaryAdRequest adRequest;

  AdmobOpenAds() = default;
  AdmobOpenAds(const AdmobOpenAds& other) : OpenAdsManager(other) {}

  void OnDestroy() override;

  bool IsOpenAdAvailable() override;
  void LoadOpenAds() override;
  void InternalOpeanAdOnStartup() override;

 protected:
  void ShowAd() override;

 private:
  void OnPrimaryInitialised();
  void InitialiseSecondaryForOtherFormats();
  void AttachHandlers(PrimaryAppOpenAd& ad);
};
