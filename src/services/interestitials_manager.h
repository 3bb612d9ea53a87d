#pragma once
// Interstitials from the network that the switch areIntertitialsAdmob selects,
// under the timing rule of the services component, with the secondary
// network's exponential load retry.
#include <functional>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/sdk/primary_ads.h"
#include "services/callback_inbox.h"

class InterestitialsManager : public Behaviour {
  VT_COMPONENT(InterestitialsManager, Behaviour)

  static inline Singleton<InterestitialsManager, ClaimWhen::Awake, ClaimRule::First> _Instance;  // the first one awake
  // The one awake, or the first in the world when none has woken yet.
  static InterestitialsManager* Instance() { return _Instance.Find(); }

  std::function<void()> InterAdClosedCallBack;
  int retryAttempt = 0;     // consecutive secondary-network failures; never reset
  double retryDelay = 0;    // seconds before the next attempt
  std::shared_ptr<PrimaryInterstitialAd> AdmobInterestitialAd;
  bool interAdClosed = false;

  InterestitialsManager() = default;
  InterestitialsManager(const InterestitialsManager& other) : Behaviour(other) {}

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool ShowInterestitial(std::function<void()> InterestitialAdClosedEvent);
  bool isInterestitialReadyToShow();
  void loadInterestitials();

  CallbackInbox& inbox() { return inbox_; }

  static void Reflect(Reflector<InterestitialsManager>& r);

 private:
  void SubscribeSecondary();
  void OnPrimaryLoaded(std::shared_ptr<PrimaryInterstitialAd> ad, const std::optional<SdkError>& error);
  void AttachPrimaryHandlers(PrimaryInterstitialAd& ad);
  void SecondaryLoadFailed(const std::string& message);

  CallbackInbox inbox_;
};
