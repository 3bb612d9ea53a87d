/*
 * Simulates the ad network: full-screen units move from idle to loading, ready, showing and back
 * to idle, driven by game calls, scheduled steps and taps. One mutex guards the units, the current
 * show and the debugger. Methods change state under it, copy the handlers they need, unlock, and
 * then hand the handlers to Raise. Scheduled steps carry a number and do nothing when the state
 * they were meant for has moved on. The screen itself is shared with other networks, so a show
 * must first claim it from the device.
 */
#include "platform/sdk/secondary_ads_state.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/sdk/sandbox_device.h"
#include "platform/sdk/service_voice.h"

namespace {
using Impl = SecondaryAdsSandbox::Impl;
using State = Impl::FullScreenUnit::State;

// Gives the standard text for a code, used when the settings supply none. An unlisted code such as
// 7 becomes "Error 7".
std::string Message(int code) {
  switch (code) {
    case SecondaryErrorCode::NoFill: return "No Fill";
    case SecondaryErrorCode::NoNetwork: return "No Network";
    case SecondaryErrorCode::NotInitialized: return "SDK not initialized";
    case SecondaryErrorCode::AlreadyShowing: return "Another fullscreen ad is already showing";
    case SecondaryErrorCode::NotReady: return "Ad not ready";
    case SecondaryErrorCode::Unspecified: return "Unspecified error";
    default: return "Error " + std::to_string(code);
  }
}

std::string Describe(const SdkError& e) { return e.message + " (code " + std::to_string(e.code) + ")"; }

const char* FormatCode(FullScreenFormat f) {
  switch (f) {
    case FullScreenFormat::Rewarded: return "REWARDED";
    case FullScreenFormat::AppOpen: return "APPOPEN";
    default: return "INTER";
  }
}

// There is no default case, so a compiler can warn about a position added later; the final return
// serves values outside the enum.
ScreenAnchor AnchorFor(SecondaryBannerPosition p) {
  switch (p) {
    case SecondaryBannerPosition::TopLeft: return ScreenAnchor::TopLeft;
    case SecondaryBannerPosition::TopCenter: return ScreenAnchor::TopCenter;
    case SecondaryBannerPosition::TopRight: return ScreenAnchor::TopRight;
    case SecondaryBannerPosition::CenterLeft: return ScreenAnchor::CenterLeft;
    case SecondaryBannerPosition::Centered: return ScreenAnchor::Center;
    case SecondaryBannerPosition::CenterRight: return ScreenAnchor::CenterRight;
    case SecondaryBannerPosition::BottomLeft: return ScreenAnchor::BottomLeft;
    case SecondaryBannerPosition::BottomCenter: return ScreenAnchor::BottomCenter;
    case SecondaryBannerPosition::BottomRight: return ScreenAnchor::BottomRight;
  }
  return ScreenAnchor::TopCenter;
}

// The screen matters just for adaptive banners. The other sizes are fixed at 300x250 and 320x50.
SdkVec2 BannerSize(Impl::BannerKind kind, const Impl::BannerUnit& b, SdkVec2 screen) {
  if (kind == Impl::BannerKind::MRec) return {300, 250};
  return b.adaptive ? AdLayout::AnchoredAdaptiveSize(screen) : SdkVec2{320, 50};
}

}  // namespace

// The scheduler is given the worker's address, so the worker has to stay alive as long as the
// scheduler uses it.
Impl::Impl(const AdNetworkSettings& s, const FullScreenSettings& f, SandboxDevice& d)
    : settings(s), fullScreen(f), device(d), worker(SecondaryAdsSandbox::kName),
      scheduler(SecondaryAdsSandbox::kName, &worker) {}

// The number ties a claim to a single show: show 7 claims the screen as "MediationAds#7" and must
// release it with the same text.
std::string Impl::OwnerTag(std::uint64_t id) const { return std::string(SecondaryAdsSandbox::kName) + "#" + std::to_string(id); }

// The placement is left empty, and every ad reports the same revenue from the settings.
SecondaryAdInfo Impl::Info(const std::string& unit, const char* format) const {
  return SecondaryAdInfo{unit, format, settings.servingNetwork, "", settings.revenuePerImpression, "estimated"};
}

// No value means success. Being offline wins over a configured fill. With fill off, code 204 and
// no message, the result is "No Fill" with code 204.
std::optional<SdkError> Impl::Outcome(const AdFormatSettings& f) const {
  if (device.Offline()) return SdkError{SecondaryErrorCode::NoNetwork, Message(SecondaryErrorCode::NoNetwork)};
  if (f.fill) return std::nullopt;
  return SdkError{f.errorCode, f.errorMessage.empty() ? Message(f.errorCode) : f.errorMessage};
}

const AdFormatSettings& Impl::FormatSettings(FullScreenFormat format) const {
  switch (format) {
    case FullScreenFormat::Rewarded: return settings.rewarded;
    case FullScreenFormat::AppOpen: return settings.appOpen;
    default: return settings.interstitial;
  }
}

// Reads the flags under the lock and decides after releasing it. A missing key ends here with a
// failed configuration and leaves `initialized` as it was.
void Impl::Initialize(std::function<void(const SecondarySdkConfiguration&)> done) {
  std::unique_lock lock(mutex);
  const bool keyed = hasSdkKey;
  const bool already = initialized;
  lock.unlock();
  if (!keyed) {
    Log::Error(std::string(SecondaryAdsSandbox::kName) + ": Initialize called without an SDK key; ads will not load");
    Raise([done] { Call<SecondaryAdsSandbox>(done, SecondarySdkConfiguration{false, "", true}); });
    return;
  }
  Say<SecondaryAdsSandbox>(already ? "already initialised" : "initialising in test mode");
  // A repeated call is still answered, with a delay of 0 in place of the configured latency.
  scheduler.After(already ? 0.0f : settings.initLatency, CallbackThread::Main, [this, done] {
    {
      // The flag is set before `done` is raised, so a load started from inside that handler is
      // accepted.
      std::lock_guard l(mutex);
      initialized = true;
    }
    Say<SecondaryAdsSandbox>("initialisation complete");
    Raise([done] { Call<SecondaryAdsSandbox>(done, SecondarySdkConfiguration{true, "US", true}); });
  });
}

void Impl::SetHandlers(FullScreenFormat format, SecondaryFullScreenHandlers handlers) {
  std::lock_guard lock(mutex);
  fullScreenKinds[int(format)].handlers = std::move(handlers);
}

void Impl::Load(FullScreenFormat format, const std::string& unit) {
  const std::string what = AdLayout::FormatName(format);
  std::unique_lock lock(mutex);
  FullScreenKind& kind = fullScreenKinds[int(format)];
  if (!initialized) {
    // Copied under the lock, because the raised call runs after it is released and the set may be
    // replaced by then.
    auto failed = kind.handlers.onLoadFailed;
    lock.unlock();
    SdkError e{SecondaryErrorCode::NotInitialized, Message(SecondaryErrorCode::NotInitialized)};
    Log::Error(std::string(SecondaryAdsSandbox::kName) + ": " + what + " load for unit " + unit + " before Initialize");
    Raise([failed, unit, e] { Call<SecondaryAdsSandbox>(failed, unit, e); });
    return;
  }
  // The first load of a unit creates its entry.
  FullScreenUnit& u = kind.units[unit];
  if (u.state == State::Loading || u.state == State::Showing) {
    lock.unlock();
    Say<SecondaryAdsSandbox>(what + " load for unit " + unit + " ignored: an ad is already loading or showing");
    return;
  }
  // A unit that holds an ad drops it: every load asks the network for a fresh one.
  const bool replaced = u.state == State::Ready;
  u.state = State::Loading;
  // Loads and shows draw from the same counter, so no two of them get the same number.
  const std::uint64_t generation = u.generation = ++generationCounter;
  lock.unlock();
  Say<SecondaryAdsSandbox>("loading " + what + " ad for unit " + unit + (replaced ? " (its loaded ad is dropped)" : ""));
  const AdFormatSettings& f = FormatSettings(format);
  // A hanging request schedules no answer: the unit stays in Loading and later loads for it are
  // ignored. When the device is offline the request goes on and can be answered with a network
  // error.
  if (f.hang && !device.Offline()) {
    Say<SecondaryAdsSandbox>(what + " ad request for unit " + unit + " will not be answered (hang)");
    return;
  }
  scheduler.After(f.latency, CallbackThread::Main, [this, format, unit, generation] { AnswerLoad(format, unit, generation); });
}

// The outcome is worked out when the answer falls due, not at the request, so going offline during
// the latency makes a load fail.
void Impl::AnswerLoad(FullScreenFormat format, const std::string& unit, std::uint64_t generation) {
  const std::string what = AdLayout::FormatName(format);
  std::optional<SdkError> error = Outcome(FormatSettings(format));
  std::unique_lock lock(mutex);
  FullScreenKind& kind = fullScreenKinds[int(format)];
  FullScreenUnit& u = kind.units[unit];
  // Drops an answer whose load is no longer the one the unit is waiting for.
  if (u.generation != generation || u.state != State::Loading) return;
  // A failed unit goes back to Idle so that the game can try again.
  u.state = error ? State::Idle : State::Ready;
  if (!error) u.loadedAt = device.WallNow();
  const SecondaryFullScreenHandlers h = kind.handlers;
  lock.unlock();
  if (error) {
    Say<SecondaryAdsSandbox>(what + " ad failed to load for unit " + unit + ": " + Describe(*error));
    Raise([h, unit, e = *error] { Call<SecondaryAdsSandbox>(h.onLoadFailed, unit, e); });
  } else {
    Say<SecondaryAdsSandbox>(what + " ad loaded for unit " + unit + " from " + settings.servingNetwork);
    Raise([h, unit, info = Info(unit, FormatCode(format))] { Call<SecondaryAdsSandbox>(h.onLoaded, unit, info); });
  }
}

// Uses find, so asking about an unknown unit answers false without creating it.
bool Impl::IsReady(FullScreenFormat format, const std::string& unit) const {
  std::lock_guard lock(mutex);
  const auto& units = fullScreenKinds[int(format)].units;
  auto it = units.find(unit);
  return it != units.end() && it->second.state == State::Ready;
}

void Impl::Show(FullScreenFormat format, const std::string& unit) {
  const std::string what = AdLayout::FormatName(format);
  const SecondaryAdInfo info = Info(unit, FormatCode(format));
  std::unique_lock lock(mutex);
  FullScreenKind& kind = fullScreenKinds[int(format)];
  const SecondaryFullScreenHandlers h = kind.handlers;
  auto it = kind.units.find(unit);
  const bool ready = it != kind.units.end() && it->second.state == State::Ready;
  // Taken before the claim because the number is part of the owner tag. A show that fails uses one
  // up too.
  const std::uint64_t showId = ++generationCounter;
  // The claim is tried just for a ready unit, so a ready unit that gets here found the screen
  // taken. It stays Ready and can be shown later without another load.
  if (!ready || !device.ClaimFullScreen(OwnerTag(showId))) {
    lock.unlock();
    const int code = ready ? SecondaryErrorCode::AlreadyShowing : SecondaryErrorCode::NotReady;
    SdkError e{code, Message(code)};
    Say<SecondaryAdsSandbox>(what + " ad failed to display for unit " + unit + ": " + Describe(e));
    Raise([h, unit, e, info] { Call<SecondaryAdsSandbox>(h.onDisplayFailed, unit, e, info); });
    return;
  }
  it->second.state = State::Showing;
  // The start is in scheduler time, the same clock that AppendOverlays passes on for drawing the
  // show.
  showing = FullScreenShow{showId, format, unit, scheduler.Now(), false};
  // Wall-clock seconds rounded to the nearest: loaded at 100.0 and shown at 112.6 is logged as 13.
  const long age = std::lround(device.WallNow() - it->second.loadedAt);
  lock.unlock();
  Say<SecondaryAdsSandbox>("showing " + what + " ad for unit " + unit + ", loaded " + std::to_string(age) + " s ago");
  // One raised call holds all three events, which keeps them in the order displayed, impression,
  // revenue.
  Raise([h, unit, info] {
    Call<SecondaryAdsSandbox>(h.onDisplayed, unit, info);
    Call<SecondaryAdsSandbox>(h.onImpression, unit, info);
    Call<SecondaryAdsSandbox>(h.onRevenuePaid, unit, info);
  });
  if (format == FullScreenFormat::Rewarded)
    scheduler.After(fullScreen.rewardedVideoSeconds, CallbackThread::Main, [this, showId] { EarnReward(showId); });
  // Without a screen nobody taps the close button, so the ad closes by itself. With a 5 s video
  // and closing after 8 s the reward comes first; closing after 3 s leaves EarnReward nothing to
  // reward.
  if (device.Headless())
    scheduler.After(fullScreen.headlessCloseAfter, CallbackThread::Main, [this, showId] { CloseShown(showId, "closed by itself"); });
}

void Impl::EarnReward(std::uint64_t showId) {
  std::unique_lock lock(mutex);
  // The timer outlives a show closed early, so it must match the current show, and a show is
  // rewarded at most once.
  if (!showing || showing->adId != showId || showing->rewardEarned) return;
  showing->rewardEarned = true;
  const std::string unit = showing->unit;
  auto received = fullScreenKinds[int(FullScreenFormat::Rewarded)].handlers.onReceivedReward;
  lock.unlock();
  Say<SecondaryAdsSandbox>("rewarded video watched to the end: reward granted");
  Raise([received, unit, info = Info(unit, "REWARDED")] { Call<SecondaryAdsSandbox>(received, unit, SecondaryReward{"Reward", 10}, info); });
}

void Impl::CloseShown(std::uint64_t showId, const char* how) {
  std::unique_lock lock(mutex);
  // A tap and the headless timer can both try to close a show. The first one wins, and the other
  // finds it gone or replaced.
  if (!showing || showing->adId != showId) return;
  // Copied before the reset, since the details are still needed for the log and the handler.
  const FullScreenShow shown = *showing;
  showing.reset();
  FullScreenKind& kind = fullScreenKinds[int(shown.format)];
  // The ad is used up: the unit needs another load before it can show again.
  kind.units[shown.unit].state = State::Idle;
  auto hidden = kind.handlers.onHidden;
  // Released before onHidden is raised, so that handler can show another ad at once.
  device.ReleaseFullScreen(OwnerTag(showId));
  lock.unlock();
  std::string line = std::string(AdLayout::FormatName(shown.format)) + " ad " + how;
  if (shown.format == FullScreenFormat::Rewarded && !shown.rewardEarned) line += " before the end: no reward";
  Say<SecondaryAdsSandbox>(line);
  Raise([hidden, unit = shown.unit, info = Info(shown.unit, FormatCode(shown.format))] { Call<SecondaryAdsSandbox>(hidden, unit, info); });
}

// Needs neither initialisation nor the full-screen claim, so it can open over an ad that is
// showing.
void Impl::ShowDebugger() {
  std::unique_lock lock(mutex);
  debuggerOpen = true;
  // Makes older close timers stale: opened as 1, closed and opened again as 2, the debugger is
  // left alone by the timer of 1.
  const std::uint64_t generation = ++debuggerGeneration;
  lock.unlock();
  Say<SecondaryAdsSandbox>("mediation debugger opened: every ad source runs its test adapter");
  if (device.Headless())
    scheduler.After(fullScreen.headlessCloseAfter, CallbackThread::Main, [this, generation] { CloseDebugger(generation); });
}

void Impl::CloseDebugger(std::uint64_t generation) {
  std::lock_guard lock(mutex);
  if (!debuggerOpen || generation != debuggerGeneration) return;
  debuggerOpen = false;
  Say<SecondaryAdsSandbox>("mediation debugger closed");
}

// Tests `shown` but not `loaded`, so a banner's place is reported before its ad arrives.
void Impl::AppendBannerFrames(SdkVec2 screen, std::vector<SdkRect>& out) const {
  std::lock_guard lock(mutex);
  for (BannerKind kind : {BannerKind::Banner, BannerKind::MRec})
    for (const auto& [unit, b] : bannerKinds[int(kind)].units)
      if (b.shown) out.push_back(AdLayout::Place(BannerSize(kind, b, screen), AnchorFor(b.position), screen));
}

// Appends from bottom to top: banners, medium rectangles, the full-screen ad, then the debugger.
// Banners that are hidden or still without an ad are skipped.
void Impl::AppendOverlays(SdkVec2 screen, std::vector<AdOverlay>& out) const {
  std::lock_guard lock(mutex);
  for (BannerKind kind : {BannerKind::Banner, BannerKind::MRec}) {
    for (const auto& [unit, b] : bannerKinds[int(kind)].units) {
      if (!b.shown || !b.loaded) continue;
      const SdkVec2 size = BannerSize(kind, b, screen);
      AdOverlay o;
      o.kind = kind == BannerKind::MRec ? AdOverlayKind::MediumRectangle : AdOverlayKind::Banner;
      o.network = SecondaryAdsSandbox::kName;
      o.rect = AdLayout::Place(size, AnchorFor(b.position), screen);
      o.label = std::string(kind == BannerKind::MRec ? "Test Ad: Medium rectangle " : b.adaptive ? "Test Ad: Adaptive banner " : "Test Ad: Banner ") +
                AdLayout::SizeText(size);
      o.background = b.background;
      out.push_back(o);
    }
  }
  if (showing)
    out.push_back(AdLayout::FullScreenOverlay(*showing, SecondaryAdsSandbox::kName, scheduler.Now(),
                                              fullScreen.rewardedVideoSeconds, screen));
  if (debuggerOpen) {
    AdOverlay o;
    o.kind = AdOverlayKind::MediationDebugger;
    o.network = SecondaryAdsSandbox::kName;
    o.rect = {0, 0, screen.x, screen.y};
    o.label = "Mediation debugger (test mode)";
    o.background = {245, 245, 245, 255};
    o.closeButton = AdLayout::CloseButton(screen);
    out.push_back(o);
  }
}

// Tests the layers in the reverse of the drawing order, so what covers the rest gets the tap
// first.
bool Impl::HandleTap(SdkVec2 p, SdkVec2 screen) {
  std::unique_lock lock(mutex);
  if (debuggerOpen) {
    if (AdLayout::CloseButton(screen).Contains(p)) {
      // The number is read before unlocking, because CloseDebugger takes the lock itself. If the
      // debugger was reopened in between, the numbers differ and it stays open.
      const std::uint64_t generation = debuggerGeneration;
      lock.unlock();
      CloseDebugger(generation);
    }
    // The debugger covers the whole screen, so a tap beside the close button is swallowed as well.
    return true;
  }
  if (showing) {
    // A copy, because the show may end on another thread once the lock is released.
    const FullScreenShow shown = *showing;
    if (AdLayout::CloseButton(screen).Contains(p)) {
      lock.unlock();
      CloseShown(shown.adId, "closed by the viewer");
      return true;
    }
    auto clicked = fullScreenKinds[int(shown.format)].handlers.onClicked;
    lock.unlock();
    Say<SecondaryAdsSandbox>(std::string(AdLayout::FormatName(shown.format)) + " ad clicked");
    // A click is reported but does not close the ad.
    Raise([clicked, unit = shown.unit, info = Info(shown.unit, FormatCode(shown.format))] { Call<SecondaryAdsSandbox>(clicked, unit, info); });
    return true;
  }
  // Medium rectangles come first because they are drawn over banners.
  for (BannerKind kind : {BannerKind::MRec, BannerKind::Banner}) {
    for (const auto& [unit, b] : bannerKinds[int(kind)].units) {
      if (!b.shown || !b.loaded) continue;
      if (!AdLayout::Place(BannerSize(kind, b, screen), AnchorFor(b.position), screen).Contains(p)) continue;
      auto clicked = bannerKinds[int(kind)].handlers.onClicked;
      // Copies the key out of the map, as the entry may be destroyed after the unlock.
      const std::string tapped = unit;
      const char* code = kind == BannerKind::MRec ? "MREC" : "BANNER";
      lock.unlock();
      Say<SecondaryAdsSandbox>(std::string(kind == BannerKind::MRec ? "medium rectangle" : "banner") + " ad clicked");
      Raise([clicked, tapped, info = Info(tapped, code)] { Call<SecondaryAdsSandbox>(clicked, tapped, info); });
      return true;
    }
  }
  // Lets the caller offer the tap to the next overlay below, or leave it to the game.
  return false;
}
