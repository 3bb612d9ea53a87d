/*
 * Holds the device state the sandbox services share, with full-screen ownership guarded by mutex_
 * and mirrored in an atomic flag for lock-free reads.
 */
#include "platform/sdk/sandbox_device.h"

#include <chrono>

double SystemWallSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

SandboxDevice::SandboxDevice(bool headless, WallClock clock)
    : headless_(headless), clock_(clock ? std::move(clock) : WallClock(SystemWallSeconds)) {}

NetworkReachability SandboxDevice::Reachability() const {
  return Offline() ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalArea;
}

bool SandboxDevice::ClaimFullScreen(const std::string& owner) {
  std::lock_guard lock(mutex_);
  // The present owner may claim again; another is refused until the slot is released.
  if (!fullScreenOwner_.empty() && fullScreenOwner_ != owner) return false;
  fullScreenOwner_ = owner;
  fullScreenTaken_.store(!fullScreenOwner_.empty());
  return true;
}

void SandboxDevice::ReleaseFullScreen(const std::string& owner) {
  std::lock_guard lock(mutex_);
  // A release from a caller that does not hold the slot leaves the owner in place.
  if (fullScreenOwner_ != owner) return;
  fullScreenOwner_.clear();
  fullScreenTaken_.store(false);
}
