#pragma once
// The small and large banners of the primary network, as banner views that
// are replaced by every show request.
#include <memory>

#include "platform/engine/engine.h"
#include "platform/sdk/primary_ads.h"
#include "services/callback_inbox.h"

class AdmobBanners : public Behaviour {
  VT_COMPONENT(AdmobBanners, Behaviour)

  static inline Singleton<AdmobBanners, ClaimWhen::Awake, ClaimRule::First> _Instance;  // the first one awake
  // The one awake, or the first in the world when none has woken yet.
  static AdmobBanners* Instance() { return _Instance.Find(); }

  std::shared_ptr<PrimaryBannerView> SimplebannerView;
  std::shared_ptr<PrimaryBannerView> BigBannerView;
  PrimaryAdRequest SimpleBannerRequest;
  PrimaryAdRequest BigBannerRequest;
  PrimaryAdSize CurrentSimpleBannerSize = PrimaryAdSize::Banner();
  PrimaryAdPosition CurrentSimpleBannerPosition = PrimaryAdPosition::Top;
  PrimaryAdPosition CurrentBigBannerPosition = PrimaryAdPosition::BottomLeft;
  bool isCurrentoverRideFirebaseSize = false;

  AdmobBanners() = default;
  AdmobBanners(const AdmobBanners& other) : Behaviour(other) {}

  void Update() override;
  void OnDestroy() override;

  void ShowBanner(PrimaryAdSize adSize, PrimaryAdPosition bannerPosition, bool overRideFirebaseSize);
  void showBigBanner(PrimaryAdPosition bigBannerPosition);
  void hideBanner();
  void hideBigBanner();

  CallbackInbox& inbox() { return inbox_; }

  static void Reflect(Reflector<AdmobBanners>& r);

 private:
  PrimaryBannerHandlers SmallHandlers();
  PrimaryBannerHandlers BigHandlers();

  CallbackInbox inbox_;
};
