#pragma once
// Rewarded videos from the network that the switch areRewardedAdmob selects.
// The caller's reward callback runs only when the viewer earned the reward,
// once the video has closed.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/sdk/primary_ads.h"
#include "services/callback_inbox.h"

class RVManager : public Behaviour {
  VT_COMPONENT(RVManager, Behaviour)

  static inline Singleton<RVManager, ClaimWhen::Awake, ClaimRule::First> _Instance;  // the first one awake
  // The one awake, or the first in the world when none has woken yet.
  static RVManager* Instance() { return _Instance.Find(); }

  std::function<void()> rewardedVideoAdCallbackAction;
  bool rewardedVideoAdisCompleted = false;
  bool rewardedVideoAdClosed = false;
  int retryAttempt = 0;
  double retryDelay = 0;
  std::shared_ptr<PrimaryRewardedAd> rewardedVideoAd;

  RVManager() = default;
  RVManager(const RVManager& other) : Behaviour(other) {}

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // eventName, when given, is logged as an event once the ad is shown.
  void showRewardedVideoAds(std::function<void()> rewardedAdCompleted, std::optional<std::string> eventName,
                            std::function<void()> rewardedFailedCallback);
  bool isRewardedVideoAdAvailable();
  void loadRewardedVideoAds();

  CallbackInbox& inbox() { return inbox_; }

  static void Reflect(Reflector<RVManager>& r);

 private:
  void SubscribeSecondary();
  void OnPrimaryLoaded(std::shared_ptr<PrimaryRewardedAd> ad, const std::optional<SdkError>& error);
  void AttachPrimaryHandlers(PrimaryRewardedAd& ad);
  void SecondaryHidden();

  CallbackInbox inbox_;
};
