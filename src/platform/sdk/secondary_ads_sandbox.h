/*
 * Declares a class with two faces: the ad network that the game calls, and the part that
 * SdkSandbox ticks, draws and offers taps to. Game calls start work, Tick lets it fall due, and
 * the answers come back through the handlers. All state sits behind one Impl pointer, which keeps
 * the scheduler, the worker and the mutex out of this header.
 */
#pragma once
// The secondary (mediating) ad network in test mode. Its handlers run on a
// thread the sandbox owns; Tick hands due answers to that thread and returns
// only once it has run them, so headless runs stay deterministic.
#include <memory>
#include <thread>

#include "platform/sdk/sandbox_part.h"
#include "platform/sdk/sandbox_settings.h"
#include "platform/sdk/secondary_ads.h"

class SandboxDevice;

class SecondaryAdsSandbox : public SecondaryAdNetwork, public SandboxPart {
 public:
  // Besides naming the service in the log, it names the worker and scheduler, marks the overlays
  // and begins the tag that claims the full screen.
  static constexpr const char* kName = "MediationAds";

  SecondaryAdsSandbox(const AdNetworkSettings& settings, const FullScreenSettings& fullScreen, SandboxDevice& device);
  ~SecondaryAdsSandbox() override;

  // Must be called with a non-empty key before Initialize, or initialisation fails and loads are
  // refused.
  void SetSdkKey(const std::string& key) override;
  void SetHasUserConsent(bool consent) override;
  void SetUserId(const std::string& userId) override;
  void SetIsAgeRestrictedUser(bool restricted) override;
  void SetDoNotSell(bool doNotSell) override;
  void Initialize(std::function<void(const SecondarySdkConfiguration&)> done) override;
  bool IsInitialized() const override;

  void SetInterstitialHandlers(SecondaryFullScreenHandlers handlers) override;
  void LoadInterstitial(const std::string& unit) override;
  bool IsInterstitialReady(const std::string& unit) const override;
  void ShowInterstitial(const std::string& unit) override;
  void SetRewardedHandlers(SecondaryFullScreenHandlers handlers) override;
  void LoadRewarded(const std::string& unit) override;
  bool IsRewardedReady(const std::string& unit) const override;
  void ShowRewarded(const std::string& unit) override;
  void SetAppOpenHandlers(SecondaryFullScreenHandlers handlers) override;
  void LoadAppOpen(const std::string& unit) override;
  bool IsAppOpenReady(const std::string& unit) const override;
  void ShowAppOpen(const std::string& unit) override;

  void SetBannerHandlers(SecondaryBannerHandlers handlers) override;
  void CreateBanner(const std::string& unit, SecondaryBannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& unit, SdkColor color) override;
  void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void DestroyBanner(const std::string& unit) override;
  void SetMRecHandlers(SecondaryBannerHandlers handlers) override;
  void CreateMRec(const std::string& unit, SecondaryBannerPosition position) override;
  void ShowMRec(const std::string& unit) override;
  void HideMRec(const std::string& unit) override;
  void DestroyMRec(const std::string& unit) override;

  void ShowMediationDebugger() override;

  void Tick(float realDeltaSeconds) override;
  // Both Append methods add to `out` without clearing it, so the caller can gather several parts
  // in one vector.
  void AppendOverlays(SdkVec2 screenSize, std::vector<AdOverlay>& out) const override;
  void AppendBannerFrames(SdkVec2 screenSize, std::vector<SdkRect>& out) const override;
  // While a full-screen ad or the debugger is up, it takes a tap anywhere on the screen, not just
  // on the close button.
  bool HandleTap(SdkVec2 screenPixel, SdkVec2 screenSize) override;

  std::thread::id WorkerThreadId() const;
  // The privacy settings the game passed, as the network would send them.
  bool HasUserConsent() const;
  bool IsAgeRestrictedUser() const;
  bool DoNotSell() const;
  std::string UserId() const;

  // Public so that the implementation files can name its nested types in file-level aliases and
  // helper functions.
  struct Impl;

 private:
  // Impl is incomplete here, which is why the constructor and destructor are defined out of line.
  std::unique_ptr<Impl> impl_;
};
