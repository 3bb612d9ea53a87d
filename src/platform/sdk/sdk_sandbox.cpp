/*
 * Builds the sandbox services, lets time pass for them and merges what they show into one
 * bottom-to-top list. A tap walks that same layering from the top down until a part takes it.
 * Apart from the class, a global pointer gives the rest of the program the installed services,
 * with an in-memory sandbox when none is installed.
 */
#include "platform/sdk/sdk_sandbox.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/engine/log.h"
#include "platform/sdk/ad_layout.h"

namespace {
// Ranks overlays for drawing, with higher numbers on top. The enum's own order would not do:
// ConsentForm is declared before ReviewDialog but must cover it (4 against 3).
int Layer(AdOverlayKind kind) {
  switch (kind) {
    case AdOverlayKind::Banner: case AdOverlayKind::MediumRectangle: return 0;
    case AdOverlayKind::Interstitial: case AdOverlayKind::Rewarded: case AdOverlayKind::AppOpen: return 1;
    case AdOverlayKind::MediationDebugger: return 2;
    case AdOverlayKind::ReviewDialog: return 3;
    case AdOverlayKind::ConsentForm: return 4;
  }
  return 0;
}

// An empty directory stays an empty path; joining it would give a relative file name in the
// working directory.
std::string FileIn(const std::string& dir, const char* name) {
  return dir.empty() ? std::string() : (std::filesystem::path(dir) / name).string();
}
}  // namespace

std::unique_ptr<SdkSandbox> SdkSandbox::Create(const SandboxSettings& settings, const std::string& dataDir,
                                               bool headless, WallClock clock) {
  if (!dataDir.empty()) {
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a directory that cannot be made
    // is logged and the sandbox is still built.
    std::filesystem::create_directories(dataDir, ec);
    if (ec) Log::Error("SDK sandbox: cannot create the data directory " + dataDir + ": " + ec.message());
  }
  return std::unique_ptr<SdkSandbox>(new SdkSandbox(settings, dataDir, headless, std::move(clock)));
}

// device_ is declared first in the class, so it exists before the parts that take it and outlives
// them. Analytics and remote config are given the same database file.
SdkSandbox::SdkSandbox(const SandboxSettings& s, const std::string& dataDir, bool headless, WallClock clock)
    : device_(headless, std::move(clock)),
      consent_(std::make_unique<ConsentSandbox>(s.consent, device_, FileIn(dataDir, "consent.txt"))),
      analytics_(std::make_unique<AnalyticsSandbox>(s.analytics, device_, FileIn(dataDir, "analytics.db"))),
      remote_(std::make_unique<RemoteConfigSandbox>(s.remoteConfig, device_, FileIn(dataDir, "analytics.db"))),
      primary_(std::make_unique<PrimaryAdsSandbox>(s.primaryAds, s.fullScreen, device_)),
      secondary_(std::make_unique<SecondaryAdsSandbox>(s.secondaryAds, s.fullScreen, device_)),
      review_(std::make_unique<StoreReviewSandbox>(s.review, device_)),
      update_(std::make_unique<AppUpdateSandbox>(s.update, device_)),
      notifications_(std::make_unique<LocalNotificationsSandbox>(s.notifications, device_, FileIn(dataDir, "notifications.db"))) {
  device_.SetOffline(s.offline);
  AdLayout::SetDensity(static_cast<float>(s.screenDensity));
  Log::Info(std::string("SDK sandbox: outside services run in test mode") + (s.offline ? ", offline" : "") +
            (headless ? ", headless" : ""));
}

SdkSandbox::~SdkSandbox() {
  // Each service file's last checkpoint waits for the device: the
  // notifications' file closes on a thread of its own while the others close.
  std::thread closing([this] { notifications_.reset(); });
  update_.reset();
  review_.reset();
  secondary_.reset();
  primary_.reset();
  remote_.reset();
  analytics_.reset();
  // The join must come before the members are destroyed: the thread still uses this object, and
  // destroying a joinable std::thread terminates the program.
  closing.join();
}

// The order matters beyond ticking: overlays of equal layer keep it, so a secondary banner is
// drawn over a primary one.
std::array<SandboxPart*, 8> SdkSandbox::Parts() const {
  return {consent_.get(), analytics_.get(), remote_.get(), primary_.get(), secondary_.get(),
          review_.get(), update_.get(), notifications_.get()};
}

void SdkSandbox::Tick(float dt) {
  for (SandboxPart* part : Parts()) part->Tick(dt);
}

std::vector<AdOverlay> SdkSandbox::VisibleOverlays(SdkVec2 screen) const {
  std::vector<AdOverlay> all;
  for (SandboxPart* part : Parts()) part->AppendOverlays(screen, all);
  // A stable sort keeps the Parts order, and each part's own order, within a layer.
  std::stable_sort(all.begin(), all.end(), [](const AdOverlay& a, const AdOverlay& b) { return Layer(a.kind) < Layer(b.kind); });
  return all;
}

std::vector<SdkRect> SdkSandbox::BannerFrames(SdkVec2 screen) const {
  std::vector<SdkRect> frames;
  for (SandboxPart* part : Parts()) part->AppendBannerFrames(screen, frames);
  return frames;
}

// Collects the overlays again together with the part that owns each, because a plain overlay does
// not say whom to call.
bool SdkSandbox::HandleTap(SdkVec2 p, SdkVec2 screen) {
  struct Owned {
    AdOverlay overlay;
    SandboxPart* part;
  };
  std::vector<Owned> all;
  for (SandboxPart* part : Parts()) {
    std::vector<AdOverlay> mine;
    part->AppendOverlays(screen, mine);
    for (AdOverlay& o : mine) all.push_back({std::move(o), part});
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const Owned& a, const Owned& b) { return Layer(a.overlay.kind) < Layer(b.overlay.kind); });
  // Goes from the top down. A part that declines lets the tap fall to the next overlay under the
  // point: an interstitial (layer 1) is asked before a banner (layer 0).
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (it->overlay.rect.Contains(p) && it->part->HandleTap(p, screen)) return true;
  return false;
}

namespace Sdk {
namespace {
// Not owned: whoever installs the services keeps them alive while Get can return them.
std::atomic<SdkServices*> installed{nullptr};

// call_once makes concurrent first callers share one sandbox and one log line.
SdkServices& Fallback() {
  static std::once_flag once;
  static std::unique_ptr<SdkSandbox> fallback;
  std::call_once(once, [] {
    Log::Error("Sdk::Get called before any SDK was installed: using an in-memory sandbox with built-in settings");
    fallback = SdkSandbox::Create(SandboxSettings{}, "", true);
  });
  return *fallback;
}
}  // namespace

// Installing null makes Get return the fallback again.
void Install(SdkServices* services) { installed.store(services); }

SdkServices& Get() {
  // A single load, so the pointer tested is the pointer returned even if Install runs meanwhile.
  if (SdkServices* s = installed.load()) return *s;
  return Fallback();
}
}  // namespace Sdk
