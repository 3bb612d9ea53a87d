#pragma once
// The small banner and the medium rectangle of the secondary network.
#include "platform/engine/engine.h"
#include "platform/sdk/secondary_ads.h"
#include "services/callback_inbox.h"

class MaxBanners : public Behaviour {
  VT_COMPONENT(MaxBanners, Behaviour)

  static inline Singleton<MaxBanners, ClaimWhen::Awake, ClaimRule::First> _Instance;  // the first one awake
  // The one awake, or the first in the world when none has woken yet.
  static MaxBanners* Instance() { return _Instance.Find(); }

  SecondaryBannerPosition CurrentSimpleBannerPosition = SecondaryBannerPosition::TopCenter;
  SecondaryBannerPosition CurrentBigBannerPosition = SecondaryBannerPosition::BottomLeft;
  bool isBannerOverridden = false;

  MaxBanners() = default;
  MaxBanners(const MaxBanners& other) : Behaviour(other) {}

  void Start() override;
  void Update() override;

  void ShowBanner(SecondaryBannerPosition bannerPosition, bool overRideFirebaseSize);
  void showBigBanner(SecondaryBannerPosition bigBannerPosition);
  void hideBanner();
  void hideBigBanner();

  CallbackInbox& inbox() { return inbox_; }

  static void Reflect(Reflector<MaxBanners>& r);

 private:
  void Subscribe();

  CallbackInbox inbox_;
};
