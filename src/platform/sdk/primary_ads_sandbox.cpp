/*
 * Puts a thin face on a simulated ad network: public calls go to one shared Impl, and ads and
 * banners are handed out as objects that hold an id and a weak pointer to it. A load goes through
 * HandOver, which turns the id in Impl's answer into a handle of the requested ad type, or passes
 * the error on. Ad and banner state lives in Impl, so a handle may be kept after the network is
 * destroyed. Tick has to keep running, because it advances the scheduler that carries the delayed
 * answers.
 */
#include "platform/sdk/primary_ads_sandbox.h"

#include "platform/sdk/primary_ads_state.h"

namespace {
using Impl = PrimaryAdsSandbox::Impl;

// The handle the game keeps for one loaded full-screen ad. It outlives nothing:
// once the network is gone every call is a no-op.
class SandboxPrimaryAd final : public PrimaryInterstitialAd, public PrimaryRewardedAd, public PrimaryAppOpenAd {
 public:
  SandboxPrimaryAd(std::weak_ptr<Impl> impl, std::uint64_t id) : impl_(std::move(impl)), id_(id) {}

  // True from a successful load until the ad is shown or destroyed. A show refused because the
  // full screen is taken leaves the ad loaded, so this stays true and the show can be tried again.
  bool CanShowAd() const override {
    auto impl = impl_.lock();
    return impl && impl->CanShow(id_);
  }
  void SetHandlers(PrimaryFullScreenHandlers handlers) override {
    if (auto impl = impl_.lock()) impl->SetAdHandlers(id_, std::move(handlers));
  }
  void Destroy() override {
    if (auto impl = impl_.lock()) impl->DestroyAd(id_);
  }
  std::string UnitId() const override {
    auto impl = impl_.lock();
    return impl ? impl->AdUnit(id_) : std::string();
  }
  // The unit is looked up on each call, so after Destroy, or once the network is gone, the text
  // has an empty unit.
  std::string ResponseInfo() const override {
    return "{ \"adapter\": \"sandbox\", \"unit\": \"" + UnitId() + "\", \"test\": true }";
  }
  // Implements the Show of both the interstitial and the app-open interface. There is no reward
  // callback to pass, hence the nullptr.
  void Show() override {
    if (auto impl = impl_.lock()) impl->ShowAd(id_, nullptr);
  }
  void Show(std::function<void(const PrimaryReward&)> onEarned) override {
    if (auto impl = impl_.lock()) impl->ShowAd(id_, std::move(onEarned));
  }

 private:
  std::weak_ptr<Impl> impl_;
  std::uint64_t id_;
};

class SandboxPrimaryBanner final : public PrimaryBannerView {
 public:
  SandboxPrimaryBanner(std::weak_ptr<Impl> impl, std::uint64_t id, PrimaryAdSize size, PrimaryAdPosition position)
      : impl_(std::move(impl)), id_(id), size_(size), position_(position) {}
  // Dropping the last reference takes the banner off the screen. An earlier explicit Destroy does
  // no harm: the id is no longer found and the second call returns early.
  ~SandboxPrimaryBanner() override { Destroy(); }

  void SetHandlers(PrimaryBannerHandlers handlers) override {
    if (auto impl = impl_.lock()) impl->SetBannerHandlers(id_, std::move(handlers));
  }
  void LoadAd(const PrimaryAdRequest&) override {
    if (auto impl = impl_.lock()) impl->LoadBanner(id_);
  }
  void Show() override {
    if (auto impl = impl_.lock()) impl->SetBannerHidden(id_, false);
  }
  void Hide() override {
    if (auto impl = impl_.lock()) impl->SetBannerHidden(id_, true);
  }
  void Destroy() override {
    if (auto impl = impl_.lock()) impl->DestroyBanner(id_);
  }
  // Size and position are copies fixed at creation, so they can be read without the lock and after
  // the network is gone. For an adaptive banner this is the requested size, with height 0, not the
  // size on screen.
  PrimaryAdSize Size() const override { return size_; }
  PrimaryAdPosition Position() const override { return position_; }

 private:
  std::weak_ptr<Impl> impl_;
  std::uint64_t id_;
  PrimaryAdSize size_;
  PrimaryAdPosition position_;
};

// Adapts a typed load callback to the id-or-error form Impl answers with. The lambda waits inside
// Impl's own scheduler, so it holds a weak pointer; a shared one would make Impl keep itself
// alive.
template <typename Ad>
std::function<void(std::uint64_t, std::optional<SdkError>)> HandOver(std::weak_ptr<Impl> impl,
                                                                     PrimaryLoadCallback<Ad> done) {
  return [impl = std::move(impl), done = std::move(done)](std::uint64_t id, std::optional<SdkError> error) {
    if (!done) return;
    if (error) done(nullptr, error);
    else done(std::make_shared<SandboxPrimaryAd>(impl, id), std::nullopt);
  };
}
}  // namespace

PrimaryAdsSandbox::PrimaryAdsSandbox(const AdNetworkSettings& settings, const FullScreenSettings& fullScreen,
                                     SandboxDevice& device)
    : impl_(std::make_shared<Impl>(settings, fullScreen, device)) {}

PrimaryAdsSandbox::~PrimaryAdsSandbox() = default;

void PrimaryAdsSandbox::Initialize(std::function<void(const PrimaryInitStatus&)> done) {
  impl_->Initialize(std::move(done));
}
bool PrimaryAdsSandbox::IsInitialized() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->initialized;
}
// The flag is atomic and needs no lock. It is read when an event is raised, so a change affects
// later events and not those already queued.
void PrimaryAdsSandbox::SetRaiseAdEventsOnMainThread(bool onMainThread) { impl_->mainThreadEvents = onMainThread; }
bool PrimaryAdsSandbox::RaiseAdEventsOnMainThread() const { return impl_->mainThreadEvents; }

// The request is ignored here and in the other loads, so keywords don't influence the answer.
// Loading doesn't check for initialisation either.
void PrimaryAdsSandbox::LoadInterstitial(const std::string& unitId, const PrimaryAdRequest&,
                                         PrimaryLoadCallback<PrimaryInterstitialAd> done) {
  impl_->LoadFullScreen(FullScreenFormat::Interstitial, unitId, HandOver(std::weak_ptr<Impl>(impl_), std::move(done)));
}
void PrimaryAdsSandbox::LoadRewarded(const std::string& unitId, const PrimaryAdRequest&,
                                     PrimaryLoadCallback<PrimaryRewardedAd> done) {
  impl_->LoadFullScreen(FullScreenFormat::Rewarded, unitId, HandOver(std::weak_ptr<Impl>(impl_), std::move(done)));
}
void PrimaryAdsSandbox::LoadAppOpen(const std::string& unitId, const PrimaryAdRequest&,
                                    PrimaryLoadCallback<PrimaryAppOpenAd> done) {
  impl_->LoadFullScreen(FullScreenFormat::AppOpen, unitId, HandOver(std::weak_ptr<Impl>(impl_), std::move(done)));
}

// The banner is registered at once and already reports its frame, but nothing is drawn or paid
// until LoadAd has succeeded.
std::shared_ptr<PrimaryBannerView> PrimaryAdsSandbox::CreateBannerView(const std::string& unitId, PrimaryAdSize size,
                                                                      PrimaryAdPosition position) {
  const std::uint64_t id = impl_->CreateBanner(unitId, size, position);
  return std::make_shared<SandboxPrimaryBanner>(impl_, id, size, position);
}

void PrimaryAdsSandbox::Tick(float dt) { impl_->scheduler.Advance(dt); }

void PrimaryAdsSandbox::AppendBannerFrames(SdkVec2 screen, std::vector<SdkRect>& out) const {
  impl_->AppendBannerFrames(screen, out);
}

void PrimaryAdsSandbox::AppendOverlays(SdkVec2 screen, std::vector<AdOverlay>& out) const {
  impl_->AppendOverlays(screen, out);
}

bool PrimaryAdsSandbox::HandleTap(SdkVec2 p, SdkVec2 screen) { return impl_->HandleTap(p, screen); }

std::thread::id PrimaryAdsSandbox::WorkerThreadId() const { return impl_->worker.ThreadId(); }
