#pragma once
// What all sandbox services share about the pretend phone: whether it is
// offline, whether the run is headless (nobody taps close buttons), the wall
// clock, the one full-screen slot that ads of both networks compete for, and
// the count of changes to where their banner views stand.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "platform/sdk/device_network.h"

// Seconds since the Unix epoch (UTC). Tests pass their own to move days ahead.
using WallClock = std::function<double()>;
double SystemWallSeconds();

class SandboxDevice : public DeviceNetwork {
 public:
  explicit SandboxDevice(bool headless, WallClock clock = {});

  bool Headless() const { return headless_; }
  bool Offline() const { return offline_.load(); }
  void SetOffline(bool offline) { offline_.store(offline); }
  double WallNow() const { return clock_(); }

  NetworkReachability Reachability() const override;

  // A phone shows one full-screen ad at a time; the second one fails to show.
  bool ClaimFullScreen(const std::string& owner);
  void ReleaseFullScreen(const std::string& owner);
  // Asked every frame, so it takes no lock.
  bool FullScreenTaken() const { return fullScreenTaken_.load(); }

  // A banner view was added, shown, hidden, resized or removed: the places of
  // the views on screen need asking again (a screen of the same size and the
  // same count has the same ones).
  void BannerFramesChanged() { ++bannerFrameChanges_; }
  std::uint64_t BannerFrameChanges() const { return bannerFrameChanges_.load(); }

 private:
  bool headless_;
  std::atomic<bool> offline_{false};
  WallClock clock_;
  mutable std::mutex mutex_;
  std::string fullScreenOwner_;
  std::atomic<bool> fullScreenTaken_{false};  // an owner is set; written under mutex_
  std::atomic<std::uint64_t> bannerFrameChanges_{0};
};
