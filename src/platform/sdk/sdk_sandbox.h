#pragma once
// Owns every sandbox service, built from the sandbox settings. The game loop
// calls Tick once per frame on the main thread (the only way time passes for
// the sandboxes), draws VisibleOverlays and offers taps to HandleTap first.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/analytics_sandbox.h"
#include "platform/sdk/app_update_sandbox.h"
#include "platform/sdk/consent_sandbox.h"
#include "platform/sdk/local_notifications_sandbox.h"
#include "platform/sdk/primary_ads_sandbox.h"
#include "platform/sdk/quality_control_sandbox.h"
#include "platform/sdk/remote_config_sandbox.h"
#include "platform/sdk/sandbox_device.h"
#include "platform/sdk/sandbox_settings.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/secondary_ads_sandbox.h"
#include "platform/sdk/store_review_sandbox.h"

class SdkSandbox : public SdkServices {
 public:
  // `dataDir` holds analytics.db and notifications.db (created when missing);
  // empty keeps everything in memory. `clock` defaults to the system clock.
  static std::unique_ptr<SdkSandbox> Create(const SandboxSettings& settings, const std::string& dataDir, bool headless,
                                            WallClock clock = {});
  ~SdkSandbox() override;

  PrimaryAdNetwork& Primary() override { return *primary_; }
  SecondaryAdNetwork& Secondary() override { return *secondary_; }
  AnalyticsService& Analytics() override { return *analytics_; }
  RemoteConfigService& RemoteConfig() override { return *remote_; }
  ConsentService& Consent() override { return *consent_; }
  StoreReviewService& StoreReview() override { return *review_; }
  AppUpdateService& AppUpdate() override { return *update_; }
  LocalNotificationService& Notifications() override { return *notifications_; }
  QualityControlClass& QualityControl() override { return quality_; }
  DeviceNetwork& Network() override { return device_; }

  // The concrete sandboxes, for tests and play-script conditions.
  PrimaryAdsSandbox& primarySandbox() { return *primary_; }
  SecondaryAdsSandbox& secondarySandbox() { return *secondary_; }
  AnalyticsSandbox& analyticsSandbox() { return *analytics_; }
  RemoteConfigSandbox& remoteConfigSandbox() { return *remote_; }
  ConsentSandbox& consentSandbox() { return *consent_; }
  StoreReviewSandbox& storeReviewSandbox() { return *review_; }
  AppUpdateSandbox& appUpdateSandbox() { return *update_; }
  LocalNotificationsSandbox& notificationsSandbox() { return *notifications_; }
  QualityControlSandbox& qualityControlSandbox() { return quality_; }
  SandboxDevice& device() { return device_; }

  void Tick(float realDeltaSeconds);
  void SetOffline(bool offline) { device_.SetOffline(offline); }

  // Bottom to top: banners, full-screen ads, then dialogs.
  std::vector<AdOverlay> VisibleOverlays(SdkVec2 screenSize) const;
  // The places of the banner views on screen, from the moment they are asked
  // for (before their ads load), origin at the top left.
  std::vector<SdkRect> BannerFrames(SdkVec2 screenSize) const;
  // Grows whenever a banner frame changes: the same count, on a screen of the
  // same size, means the same frames.
  std::uint64_t BannerFrameChanges() const { return device_.BannerFrameChanges(); }
  // An interstitial, rewarded video or app-open ad is on screen: on a phone it
  // runs in its own activity and the game's is paused under it.
  bool FullScreenAdShowing() const { return device_.FullScreenTaken(); }
  // True when an overlay took the tap; the game must then ignore it.
  bool HandleTap(SdkVec2 screenPixel, SdkVec2 screenSize);

 private:
  SdkSandbox(const SandboxSettings& settings, const std::string& dataDir, bool headless, WallClock clock);
  std::array<SandboxPart*, 8> Parts() const;  // every frame: no allocation

  SandboxDevice device_;
  std::unique_ptr<ConsentSandbox> consent_;
  std::unique_ptr<AnalyticsSandbox> analytics_;
  std::unique_ptr<RemoteConfigSandbox> remote_;
  std::unique_ptr<PrimaryAdsSandbox> primary_;
  std::unique_ptr<SecondaryAdsSandbox> secondary_;
  std::unique_ptr<StoreReviewSandbox> review_;
  std::unique_ptr<AppUpdateSandbox> update_;
  std::unique_ptr<LocalNotificationsSandbox> notifications_;
  QualityControlSandbox quality_;
};
