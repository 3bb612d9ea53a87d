#pragma once
// The primary network sandbox's state behind its ad and banner handles. Every
// member function may be called from the main thread or from a callback on the
// network's thread; handlers are always called with no lock held.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ad_layout.h"
#include "platform/sdk/callback_worker.h"
#include "platform/sdk/event_scheduler.h"
#include "platform/sdk/primary_ads_sandbox.h"

struct PrimaryAdsSandbox::Impl {
  Impl(const AdNetworkSettings& settings, const FullScreenSettings& fullScreen, SandboxDevice& device);

  void Initialize(std::function<void(const PrimaryInitStatus&)> done);

  void LoadFullScreen(FullScreenFormat format, const std::string& unit,
                      std::function<void(std::uint64_t id, std::optional<SdkError>)> answer);
  bool CanShow(std::uint64_t id) const;
  void SetAdHandlers(std::uint64_t id, PrimaryFullScreenHandlers handlers);
  void DestroyAd(std::uint64_t id);
  std::string AdUnit(std::uint64_t id) const;
  void ShowAd(std::uint64_t id, std::function<void(const PrimaryReward&)> onEarned);

  std::uint64_t CreateBanner(const std::string& unit, PrimaryAdSize size, PrimaryAdPosition position);
  void SetBannerHandlers(std::uint64_t id, PrimaryBannerHandlers handlers);
  void LoadBanner(std::uint64_t id);
  void SetBannerHidden(std::uint64_t id, bool hidden);
  void DestroyBanner(std::uint64_t id);

  void AppendOverlays(SdkVec2 screen, std::vector<AdOverlay>& out) const;
  bool HandleTap(SdkVec2 p, SdkVec2 screen);

  enum class AdState { Loaded, Showing, Used, Destroyed };
  struct Ad {
    FullScreenFormat format = FullScreenFormat::Interstitial;
    std::string unit;
    AdState state = AdState::Loaded;
    double loadedAt = 0;  // wall clock
    PrimaryFullScreenHandlers handlers;
    std::function<void(const PrimaryReward&)> onEarned;
  };
  struct Banner {
    std::string unit;
    PrimaryAdSize size;
    PrimaryAdPosition position;
    PrimaryBannerHandlers handlers;
    std::uint64_t loadGeneration = 0;  // a newer load or a destroy voids older answers
    bool loaded = false;
    bool hidden = false;
    bool paidForLoad = false;  // one impression per loaded ad
  };

  AdNetworkSettings settings;
  FullScreenSettings fullScreen;
  SandboxDevice& device;
  CallbackWorker worker;
  EventScheduler scheduler;
  std::atomic<bool> mainThreadEvents{false};

  mutable std::mutex mutex;
  bool initialized = false;
  std::map<std::uint64_t, Ad> ads;
  std::optional<FullScreenShow> showing;
  std::map<std::uint64_t, Banner> banners;
  std::uint64_t nextId = 1;

 private:
  void Raise(std::function<void()> call);
  const AdFormatSettings& FormatSettings(FullScreenFormat format) const;
  std::optional<SdkError> Outcome(const AdFormatSettings& format) const;
  PrimaryAdValue Value() const;
  void CloseShown(std::uint64_t id, const char* how);
  void EarnReward(std::uint64_t id);
  void BannerImpression(std::uint64_t id);  // with the lock held
  std::string OwnerTag(std::uint64_t id) const;
};
