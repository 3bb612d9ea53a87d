#pragma once
// The primary ad network in test mode: every unit serves labelled test ads
// after the configured latency, or fails with the configured error; revenue
// is the configured test amount per impression.
#include <memory>
#include <thread>

#include "platform/sdk/primary_ads.h"
#include "platform/sdk/sandbox_part.h"
#include "platform/sdk/sandbox_settings.h"

class SandboxDevice;

class PrimaryAdsSandbox : public PrimaryAdNetwork, public SandboxPart {
 public:
  static constexpr const char* kName = "PrimaryAds";

  PrimaryAdsSandbox(const AdNetworkSettings& settings, const FullScreenSettings& fullScreen, SandboxDevice& device);
  ~PrimaryAdsSandbox() override;

  void Initialize(std::function<void(const PrimaryInitStatus&)> done) override;
  bool IsInitialized() const override;
  void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
  bool RaiseAdEventsOnMainThread() const override;

  void LoadInterstitial(const std::string& unitId, const PrimaryAdRequest& request,
                        PrimaryLoadCallback<PrimaryInterstitialAd> done) override;
  void LoadRewarded(const std::string& unitId, const PrimaryAdRequest& request,
                    PrimaryLoadCallback<PrimaryRewardedAd> done) override;
  void LoadAppOpen(const std::string& unitId, const PrimaryAdRequest& request,
                   PrimaryLoadCallback<PrimaryAppOpenAd> done) override;
  std::shared_ptr<PrimaryBannerView> CreateBannerView(const std::string& unitId, PrimaryAdSize size,
                                                      PrimaryAdPosition position) override;

  void Tick(float realDeltaSeconds) override;
  void AppendOverlays(SdkVec2 screenSize, std::vector<AdOverlay>& out) const override;
  void AppendBannerFrames(SdkVec2 screenSize, std::vector<SdkRect>& out) const override;
  bool HandleTap(SdkVec2 screenPixel, SdkVec2 screenSize) override;

  // The network's own thread, on which events arrive unless raised on the main thread.
  std::thread::id WorkerThreadId() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};
