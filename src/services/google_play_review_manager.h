#pragma once
// The store's in-app review flow: prepared once when the ads start, launched
// at most once per run after a good rating.
#include <optional>

#include "platform/engine/engine.h"
#include "platform/sdk/store_review.h"
#include "services/callback_inbox.h"

class GooglePlayReviewManager : public Behaviour {
  VT_COMPONENT(GooglePlayReviewManager, Behaviour)

  static inline Singleton<GooglePlayReviewManager, ClaimWhen::Awake, ClaimRule::First> _Instance;  // the first one awake
  // The one awake, or the first in the world when none has woken yet.
  static GooglePlayReviewManager* Instance() { return _Instance.Find(); }

  bool EnableInAppReview = true;  // scene setting, then the remote switch "SDKEnableInAppReview"
  StoreReviewService* _reviewManager = nullptr;
  std::optional<ReviewInfo> _playReviewInfo;

  GooglePlayReviewManager() = default;
  GooglePlayReviewManager(const GooglePlayReviewManager& other)
      : Behaviour(other), EnableInAppReview(other.EnableInAppReview) {}

  void Update() override;

  void loadData();
  bool ShowRateUsDialog();
  Routine LaunchReview();

  static void Reflect(Reflector<GooglePlayReviewManager>& r);

 private:
  CallbackInbox inbox_;
};
