/*
 * Keeps ad units by unit name, one map per format, guarded by a single mutex, while the scheduler
 * carries delayed answers back to the object. For banners, Create stores a fresh unit and
 * schedules an answer holding that unit's generation number; AnswerBannerLoad looks the unit up
 * again and drops the answer if the number has changed. BannerImpression joins the load and the
 * show, whichever comes last. Units are found again by name after each delay, because they can be
 * replaced or destroyed in between.
 */
#pragma once
// The secondary network sandbox's state. Requests may come from the main
// thread or from a handler running on the network's thread; handlers are
// always called with no lock held.
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/sdk/ad_layout.h"
#include "platform/sdk/callback_worker.h"
#include "platform/sdk/event_scheduler.h"
#include "platform/sdk/secondary_ads_sandbox.h"

struct SecondaryAdsSandbox::Impl {
  // The values are indexes into bannerKinds, so MRec selects element 1. Another kind needs a
  // larger array as well.
  enum class BannerKind { Banner = 0, MRec = 1 };

  Impl(const AdNetworkSettings& settings, const FullScreenSettings& fullScreen, SandboxDevice& device);

  void Initialize(std::function<void(const SecondarySdkConfiguration&)> done);

  void SetHandlers(FullScreenFormat format, SecondaryFullScreenHandlers handlers);
  void Load(FullScreenFormat format, const std::string& unit);
  bool IsReady(FullScreenFormat format, const std::string& unit) const;
  void Show(FullScreenFormat format, const std::string& unit);

  void SetHandlers(BannerKind kind, SecondaryBannerHandlers handlers);
  void Create(BannerKind kind, const std::string& unit, SecondaryBannerPosition position);
  void SetShown(BannerKind kind, const std::string& unit, bool shown);
  void Destroy(BannerKind kind, const std::string& unit);
  void SetBackground(const std::string& unit, SdkColor color);
  void SetExtra(const std::string& unit, const std::string& key, const std::string& value);

  void ShowDebugger();
  void AppendOverlays(SdkVec2 screen, std::vector<AdOverlay>& out) const;
  bool HandleTap(SdkVec2 p, SdkVec2 screen);

  struct FullScreenUnit {
    enum class State { Idle, Loading, Ready, Showing } state = State::Idle;
    std::uint64_t generation = 0;
    double loadedAt = 0;  // wall clock, when the ad it holds was loaded
  };
  struct FullScreenKind {
    SecondaryFullScreenHandlers handlers;
    std::map<std::string, FullScreenUnit> units;
  };
  struct BannerUnit {
    SecondaryBannerPosition position = SecondaryBannerPosition::TopCenter;
    SdkColor background{236, 236, 236, 255};
    bool adaptive = false;
    bool shown = false;
    bool loaded = false;
    // Set when the current load's impression is reported, so hiding and showing the view again
    // does not pay twice. Create clears it by replacing the whole struct.
    bool paidForLoad = false;
    // Tells this view from an earlier one created under the same name.
    std::uint64_t generation = 0;
  };
  struct BannersOfKind {
    SecondaryBannerHandlers handlers;
    std::map<std::string, BannerUnit> units;
  };

  AdNetworkSettings settings;
  FullScreenSettings fullScreen;
  // Held by reference, so the device must outlive this object.
  SandboxDevice& device;
  CallbackWorker worker;
  EventScheduler scheduler;

  mutable std::mutex mutex;
  bool hasSdkKey = false;  // the key itself is never kept, logged or stored
  bool userConsent = false;
  bool ageRestricted = false;
  bool doNotSell = false;
  std::string userId;
  bool initialized = false;
  std::array<FullScreenKind, 3> fullScreenKinds;  // by FullScreenFormat
  std::array<BannersOfKind, 2> bannerKinds;       // by BannerKind
  std::optional<FullScreenShow> showing;
  bool debuggerOpen = false;
  std::uint64_t debuggerGeneration = 0;
  // Raised before it is used and not restarted when a banner is destroyed. A banner created as 5,
  // destroyed and created again gets a higher number, so the late answer for 5 cannot match it.
  std::uint64_t generationCounter = 0;

 private:
  void Raise(std::function<void()> call) { scheduler.After(0, CallbackThread::Worker, std::move(call)); }
  SecondaryAdInfo Info(const std::string& unit, const char* format) const;
  std::optional<SdkError> Outcome(const AdFormatSettings& f) const;
  const AdFormatSettings& FormatSettings(FullScreenFormat format) const;
  void AnswerLoad(FullScreenFormat format, const std::string& unit, std::uint64_t generation);
  void EarnReward(std::uint64_t showId);
  void CloseShown(std::uint64_t showId, const char* how);
  void AnswerBannerLoad(BannerKind kind, const std::string& unit, std::uint64_t generation);
  void BannerImpression(BannerKind kind, const std::string& unit);  // with the lock held
  void CloseDebugger(std::uint64_t generation);
  std::string OwnerTag(std::uint64_t showId) const;
};
