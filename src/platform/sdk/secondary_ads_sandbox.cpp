/*
 * Turns the wide public interface of the ad network into a few Impl calls. The interstitial,
 * rewarded and app-open methods differ just in the format they pass, and the banner and medium
 * rectangle methods in the kind. The privacy settings are read and written here directly, under
 * the Impl mutex that guards them. Nothing scheduled moves forward until Tick advances the Impl
 * scheduler.
 */
#include "platform/sdk/secondary_ads_sandbox.h"

#include "platform/engine/log.h"
#include "platform/sdk/secondary_ads_state.h"
#include "platform/sdk/service_voice.h"

namespace {
using Kind = SecondaryAdsSandbox::Impl::BannerKind;

}  // namespace

SecondaryAdsSandbox::SecondaryAdsSandbox(const AdNetworkSettings& settings, const FullScreenSettings& fullScreen,
                                         SandboxDevice& device)
    : impl_(std::make_unique<Impl>(settings, fullScreen, device)) {}

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete Impl
// type.
SecondaryAdsSandbox::~SecondaryAdsSandbox() = default;

void SecondaryAdsSandbox::SetSdkKey(const std::string& key) {
  {
    // The inner block releases the mutex before the log line is written; the other logging setters
    // do the same.
    std::lock_guard lock(impl_->mutex);
    // Just the presence of a key is kept, not its text. An empty key counts as none, and
    // Initialize then answers with a failure.
    impl_->hasSdkKey = !key.empty();
  }
  Say<SecondaryAdsSandbox>(key.empty() ? "SDK key cleared" : "SDK key set");
}

void SecondaryAdsSandbox::SetHasUserConsent(bool consent) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->userConsent = consent;
  }
  Say<SecondaryAdsSandbox>(std::string("user consent: ") + (consent ? "granted" : "not granted"));
}

// Writes no log line, unlike the setters around it, so the identifier is not printed here.
void SecondaryAdsSandbox::SetUserId(const std::string& userId) {
  std::lock_guard lock(impl_->mutex);
  impl_->userId = userId;
}

void SecondaryAdsSandbox::SetIsAgeRestrictedUser(bool restricted) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->ageRestricted = restricted;
  }
  Say<SecondaryAdsSandbox>(std::string("age-restricted user: ") + (restricted ? "yes" : "no"));
}

void SecondaryAdsSandbox::SetDoNotSell(bool doNotSell) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->doNotSell = doNotSell;
  }
  Say<SecondaryAdsSandbox>(std::string("do not sell: ") + (doNotSell ? "yes" : "no"));
}

// The result arrives through `done`, not on return. Without a key it reports failure; when already
// initialised it reports success again with no extra latency.
void SecondaryAdsSandbox::Initialize(std::function<void(const SecondarySdkConfiguration&)> done) {
  impl_->Initialize(std::move(done));
}

// Stays false after Initialize returns, until the scheduler has run the completion step.
bool SecondaryAdsSandbox::IsInitialized() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->initialized;
}

// Replaces the whole set for the format, which all of its units share. A load looks the handlers
// up when it is answered, so a set installed while a load is pending receives that answer.
void SecondaryAdsSandbox::SetInterstitialHandlers(SecondaryFullScreenHandlers h) {
  impl_->SetHandlers(FullScreenFormat::Interstitial, std::move(h));
}
// Ignored while the unit is loading or showing. On a unit that holds an ad, it drops that ad and
// requests another.
void SecondaryAdsSandbox::LoadInterstitial(const std::string& unit) { impl_->Load(FullScreenFormat::Interstitial, unit); }
bool SecondaryAdsSandbox::IsInterstitialReady(const std::string& unit) const {
  return impl_->IsReady(FullScreenFormat::Interstitial, unit);
}
// Has no return value: a unit that is not ready, or a screen already taken, is reported through
// onDisplayFailed.
void SecondaryAdsSandbox::ShowInterstitial(const std::string& unit) { impl_->Show(FullScreenFormat::Interstitial, unit); }

void SecondaryAdsSandbox::SetRewardedHandlers(SecondaryFullScreenHandlers h) {
  impl_->SetHandlers(FullScreenFormat::Rewarded, std::move(h));
}
void SecondaryAdsSandbox::LoadRewarded(const std::string& unit) { impl_->Load(FullScreenFormat::Rewarded, unit); }
bool SecondaryAdsSandbox::IsRewardedReady(const std::string& unit) const {
  return impl_->IsReady(FullScreenFormat::Rewarded, unit);
}
// The reward is an event separate from closing. A video closed before its end raises onHidden
// without onReceivedReward.
void SecondaryAdsSandbox::ShowRewarded(const std::string& unit) { impl_->Show(FullScreenFormat::Rewarded, unit); }

void SecondaryAdsSandbox::SetAppOpenHandlers(SecondaryFullScreenHandlers h) {
  impl_->SetHandlers(FullScreenFormat::AppOpen, std::move(h));
}
void SecondaryAdsSandbox::LoadAppOpen(const std::string& unit) { impl_->Load(FullScreenFormat::AppOpen, unit); }
bool SecondaryAdsSandbox::IsAppOpenReady(const std::string& unit) const {
  return impl_->IsReady(FullScreenFormat::AppOpen, unit);
}
void SecondaryAdsSandbox::ShowAppOpen(const std::string& unit) { impl_->Show(FullScreenFormat::AppOpen, unit); }

// The Kind argument selects the SetHandlers overload for banner handlers; a FullScreenFormat
// selects the one for full-screen ads.
void SecondaryAdsSandbox::SetBannerHandlers(SecondaryBannerHandlers h) { impl_->SetHandlers(Kind::Banner, std::move(h)); }
void SecondaryAdsSandbox::CreateBanner(const std::string& unit, SecondaryBannerPosition position) {
  impl_->Create(Kind::Banner, unit, position);
}
void SecondaryAdsSandbox::SetBannerBackgroundColor(const std::string& unit, SdkColor color) {
  impl_->SetBackground(unit, color);
}
void SecondaryAdsSandbox::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                                  const std::string& value) {
  impl_->SetExtra(unit, key, value);
}
// Showing and hiding are one Impl operation with a flag, while destroying is a separate one.
void SecondaryAdsSandbox::ShowBanner(const std::string& unit) { impl_->SetShown(Kind::Banner, unit, true); }
void SecondaryAdsSandbox::HideBanner(const std::string& unit) { impl_->SetShown(Kind::Banner, unit, false); }
void SecondaryAdsSandbox::DestroyBanner(const std::string& unit) { impl_->Destroy(Kind::Banner, unit); }

void SecondaryAdsSandbox::SetMRecHandlers(SecondaryBannerHandlers h) { impl_->SetHandlers(Kind::MRec, std::move(h)); }
void SecondaryAdsSandbox::CreateMRec(const std::string& unit, SecondaryBannerPosition position) {
  impl_->Create(Kind::MRec, unit, position);
}
void SecondaryAdsSandbox::ShowMRec(const std::string& unit) { impl_->SetShown(Kind::MRec, unit, true); }
void SecondaryAdsSandbox::HideMRec(const std::string& unit) { impl_->SetShown(Kind::MRec, unit, false); }
void SecondaryAdsSandbox::DestroyMRec(const std::string& unit) { impl_->Destroy(Kind::MRec, unit); }

void SecondaryAdsSandbox::ShowMediationDebugger() { impl_->ShowDebugger(); }

// Load latencies, the length of a rewarded video and the headless closing delays are all counted
// on this scheduler, so they stand still when Tick is not called.
void SecondaryAdsSandbox::Tick(float dt) { impl_->scheduler.Advance(dt); }
// Includes shown banners whose ad has not loaded yet, which AppendOverlays leaves out.
void SecondaryAdsSandbox::AppendBannerFrames(SdkVec2 screen, std::vector<SdkRect>& out) const {
  impl_->AppendBannerFrames(screen, out);
}

void SecondaryAdsSandbox::AppendOverlays(SdkVec2 screen, std::vector<AdOverlay>& out) const {
  impl_->AppendOverlays(screen, out);
}
bool SecondaryAdsSandbox::HandleTap(SdkVec2 p, SdkVec2 screen) { return impl_->HandleTap(p, screen); }

// Allows a caller to check that a handler ran on the network's thread and not on its own.
std::thread::id SecondaryAdsSandbox::WorkerThreadId() const { return impl_->worker.ThreadId(); }

// Locks like the setters do, so the settings can be read from a different thread than the one that
// writes them.
bool SecondaryAdsSandbox::HasUserConsent() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->userConsent;
}
bool SecondaryAdsSandbox::IsAgeRestrictedUser() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->ageRestricted;
}
bool SecondaryAdsSandbox::DoNotSell() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->doNotSell;
}
// The copy is made while the lock is held, so the caller keeps no reference into guarded state.
std::string SecondaryAdsSandbox::UserId() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->userId;
}
