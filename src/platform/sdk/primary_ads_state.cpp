/*
 * Keeps the simulated network's ads and banners in maps keyed by id and plays out their life on a
 * scheduler. A load waits for the configured latency, then Outcome decides between an ad and an
 * error; showing an ad claims the device's full screen, and CloseShown gives it back. State
 * changes happen under one mutex, while handlers are copied out and sent through Raise, which
 * picks their thread. Delayed steps look their id up again when they run, since the ad or banner
 * may have been closed, reloaded or destroyed meanwhile.
 */
#include "platform/sdk/primary_ads_state.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/sdk/sandbox_device.h"
#include "platform/sdk/service_voice.h"

namespace {
// Codes come from the settings and may lie outside the known list: 42 gives "Error code 42."
std::string Message(int code) {
  switch (code) {
    case PrimaryErrorCode::InternalError: return "Internal error.";
    case PrimaryErrorCode::InvalidRequest: return "Invalid request.";
    case PrimaryErrorCode::NetworkError: return "Network error.";
    case PrimaryErrorCode::NoFill: return "No fill.";
    case PrimaryErrorCode::AdNotReady: return "The ad is not ready to be shown.";
    case PrimaryErrorCode::AlreadyShowing: return "Another full-screen ad is being shown.";
    default: return "Error code " + std::to_string(code) + ".";
  }
}

std::string Describe(const SdkError& e) { return e.message + " (code " + std::to_string(e.code) + ")"; }

ScreenAnchor AnchorFor(PrimaryAdPosition p) {
  switch (p) {
    case PrimaryAdPosition::Top: return ScreenAnchor::TopCenter;
    case PrimaryAdPosition::Bottom: return ScreenAnchor::BottomCenter;
    case PrimaryAdPosition::TopLeft: return ScreenAnchor::TopLeft;
    case PrimaryAdPosition::TopRight: return ScreenAnchor::TopRight;
    case PrimaryAdPosition::BottomLeft: return ScreenAnchor::BottomLeft;
    case PrimaryAdPosition::BottomRight: return ScreenAnchor::BottomRight;
    case PrimaryAdPosition::Center: return ScreenAnchor::Center;
  }
  // Reached only by a value outside the enum. The switch has no default, so compilers can warn
  // when a new position is not handled.
  return ScreenAnchor::TopCenter;
}

// Fixed sizes are used as they are. An adaptive size is worked out from the current screen on each
// call, so it follows a rotation; a width other than FullWidth replaces only the width and keeps
// the computed height.
SdkVec2 SizeOnScreen(const PrimaryAdSize& size, SdkVec2 screen) {
  if (!size.anchoredAdaptive) return {float(size.width), float(size.height)};
  SdkVec2 adaptive = AdLayout::AnchoredAdaptiveSize(screen);
  if (size.width != PrimaryAdSize::FullWidth) adaptive.x = float(size.width);
  return adaptive;
}

}  // namespace

using Impl = PrimaryAdsSandbox::Impl;

// The scheduler is given the worker's address, so worker must stay declared before scheduler: it
// is then built first and destroyed last.
Impl::Impl(const AdNetworkSettings& s, const FullScreenSettings& f, SandboxDevice& d)
    : settings(s), fullScreen(f), device(d), worker(PrimaryAdsSandbox::kName), scheduler(PrimaryAdsSandbox::kName, &worker) {}

// Some callers hold the mutex here, so the call has to be queued and not run on the spot: a
// handler that calls back into this object would lock the same mutex again.
void Impl::Raise(std::function<void()> call) {
  scheduler.After(0, mainThreadEvents ? CallbackThread::Main : CallbackThread::Worker, std::move(call));
}

// Claiming and releasing the full screen must use the same tag. Id 7 gives "PrimaryAds#7".
std::string Impl::OwnerTag(std::uint64_t id) const { return std::string(PrimaryAdsSandbox::kName) + "#" + std::to_string(id); }

const AdFormatSettings& Impl::FormatSettings(FullScreenFormat format) const {
  switch (format) {
    case FullScreenFormat::Rewarded: return settings.rewarded;
    case FullScreenFormat::AppOpen: return settings.appOpen;
    default: return settings.interstitial;
  }
}

// Returns no value for success. Being offline beats the configured fill, and the check runs when
// the answer is due, so losing the connection during the latency fails the load. With fill off,
// code 3 and no configured message, the error reads "No fill."
std::optional<SdkError> Impl::Outcome(const AdFormatSettings& format) const {
  if (device.Offline()) return SdkError{PrimaryErrorCode::NetworkError, Message(PrimaryErrorCode::NetworkError)};
  if (format.fill) return std::nullopt;
  return SdkError{format.errorCode, format.errorMessage.empty() ? Message(format.errorCode) : format.errorMessage};
}

PrimaryAdValue Impl::Value() const {
  PrimaryAdValue v;
  // Rounds to the nearest micro, so 0.0123 gives 12300 even if the product lands just below it; a
  // plain cast would cut that to 12299.
  v.valueMicros = std::llround(settings.revenuePerImpression * 1e6);
  v.currencyCode = settings.currency;
  return v;
}

// Each call gets its own answer. A repeat after completion is answered without delay, while one
// made during the first latency waits its own full latency. The flag is set before the callback is
// raised, so the callback already sees the network as initialised.
void Impl::Initialize(std::function<void(const PrimaryInitStatus&)> done) {
  bool already;
  {
    std::lock_guard lock(mutex);
    already = initialized;
  }
  Say<PrimaryAdsSandbox>(already ? "already initialised" : "initialising in test mode");
  scheduler.After(already ? 0.0f : settings.initLatency, CallbackThread::Main, [this, done = std::move(done)] {
    {
      std::lock_guard lock(mutex);
      initialized = true;
    }
    Say<PrimaryAdsSandbox>("initialisation complete");
    Raise([done] { Call<PrimaryAdsSandbox>(done, PrimaryInitStatus{true, "sandbox adapter ready"}); });
  });
}

// Answers once with either a new id or id 0 and an error, except for a configured hang, which is
// never answered. An empty unit fails without waiting for the latency.
void Impl::LoadFullScreen(FullScreenFormat format, const std::string& unit,
                          std::function<void(std::uint64_t, std::optional<SdkError>)> answer) {
  const std::string what = AdLayout::FormatName(format);
  Say<PrimaryAdsSandbox>("loading " + what + " ad for unit " + unit);
  if (unit.empty()) {
    SdkError e{PrimaryErrorCode::InvalidRequest, "Invalid request: the ad unit identifier is empty."};
    Say<PrimaryAdsSandbox>(what + " ad failed to load: " + Describe(e));
    Raise([answer, e] { answer(0, e); });
    return;
  }
  const AdFormatSettings& f = FormatSettings(format);
  // A hang applies only while online; an offline request goes on to the normal delayed answer.
  if (f.hang && !device.Offline()) {
    Say<PrimaryAdsSandbox>(what + " ad request for unit " + unit + " will not be answered (hang)");
    return;
  }
  // f refers into the settings member, so it stays valid while the request waits, as long as this
  // Impl lives.
  scheduler.After(f.latency, CallbackThread::Main, [this, format, unit, what, answer, &f] {
    std::optional<SdkError> error = Outcome(f);
    std::uint64_t id = 0;
    if (error) {
      Say<PrimaryAdsSandbox>(what + " ad failed to load for unit " + unit + ": " + Describe(*error));
    } else {
      std::lock_guard lock(mutex);
      // Ids start at 1, are shared with banners and are not reused, so 0 can stand for no ad and a
      // late timer can't hit a newer one.
      id = nextId++;
      Ad& ad = ads[id];
      ad.format = format;
      ad.unit = unit;
      ad.loadedAt = device.WallNow();
      Say<PrimaryAdsSandbox>(what + " ad loaded for unit " + unit);
    }
    Raise([answer, id, error] { answer(id, error); });
  });
}

// Does not look at whether another ad is up, so a show may still fail with AlreadyShowing after
// this returned true.
bool Impl::CanShow(std::uint64_t id) const {
  std::lock_guard lock(mutex);
  auto it = ads.find(id);
  return it != ads.end() && it->second.state == AdState::Loaded;
}

// A destroyed ad can still have an entry while it is on screen. Handlers set then are dropped, or
// closing it would raise onClosed after all.
void Impl::SetAdHandlers(std::uint64_t id, PrimaryFullScreenHandlers handlers) {
  std::lock_guard lock(mutex);
  if (auto it = ads.find(id); it != ads.end() && it->second.state != AdState::Destroyed)
    it->second.handlers = std::move(handlers);
}

void Impl::DestroyAd(std::uint64_t id) {
  std::lock_guard lock(mutex);
  auto it = ads.find(id);
  if (it == ads.end()) return;
  // A destroyed ad raises nothing more; if it is on screen it still closes.
  it->second.handlers = {};
  it->second.onEarned = nullptr;
  // An ad on screen keeps its entry, and the full screen stays claimed, until CloseShown erases
  // it. Any other ad goes at once.
  if (it->second.state != AdState::Showing) ads.erase(it);
  else it->second.state = AdState::Destroyed;
}

std::string Impl::AdUnit(std::uint64_t id) const {
  std::lock_guard lock(mutex);
  auto it = ads.find(id);
  return it == ads.end() ? std::string() : it->second.unit;
}

void Impl::ShowAd(std::uint64_t id, std::function<void(const PrimaryReward&)> onEarned) {
  std::unique_lock lock(mutex);
  auto it = ads.find(id);
  // The order matters: the full screen is claimed only for an ad that exists and is loaded, so a
  // refused show never leaves a claim behind.
  if (it == ads.end() || it->second.state != AdState::Loaded || !device.ClaimFullScreen(OwnerTag(id))) {
    // A loaded ad gets here only because the claim failed. It keeps its state and can be shown
    // later.
    const bool busy = it != ads.end() && it->second.state == AdState::Loaded;
    const int code = busy ? PrimaryErrorCode::AlreadyShowing : PrimaryErrorCode::AdNotReady;
    SdkError e{code, Message(code)};
    auto failed = it == ads.end() ? std::function<void(const SdkError&)>() : it->second.handlers.onFailedToShow;
    lock.unlock();
    Say<PrimaryAdsSandbox>("ad failed to show: " + Describe(e));
    Raise([failed, e] { Call<PrimaryAdsSandbox>(failed, e); });
    return;
  }
  Ad& ad = it->second;
  ad.state = AdState::Showing;
  ad.onEarned = std::move(onEarned);
  showing = FullScreenShow{id, ad.format, ad.unit, scheduler.Now(), false};
  // Copies are taken before unlocking, because another thread may destroy the ad and its map entry
  // from then on.
  const FullScreenFormat format = ad.format;
  const PrimaryFullScreenHandlers h = ad.handlers;
  const std::string unit = ad.unit;
  const long age = std::lround(device.WallNow() - ad.loadedAt);
  lock.unlock();

  Say<PrimaryAdsSandbox>("showing " + std::string(AdLayout::FormatName(format)) + " ad for unit " + unit + ", loaded " +
      std::to_string(age) + " s ago");
  const PrimaryAdValue value = Value();
  // One queued call raises all three events, which fixes their order: opened, impression, paid.
  Raise([h, value] {
    Call<PrimaryAdsSandbox>(h.onOpened);
    Call<PrimaryAdsSandbox>(h.onImpression);
    Call<PrimaryAdsSandbox>(h.onPaid, value);
  });
  if (format == FullScreenFormat::Rewarded)
    scheduler.After(fullScreen.rewardedVideoSeconds, CallbackThread::Main, [this, id] { EarnReward(id); });
  // Nobody can tap the close button without a screen, so a timer closes the ad. If that delay is
  // shorter than the rewarded video, say 5 s against 30 s, the ad closes without a reward.
  if (device.Headless())
    scheduler.After(fullScreen.headlessCloseAfter, CallbackThread::Main, [this, id] { CloseShown(id, "closed by itself"); });
}

// The timer is not cancelled when the ad closes early, so it first checks that this ad is still
// up. The reward is marked as earned even when the ad was destroyed on screen and has no callback
// left.
void Impl::EarnReward(std::uint64_t id) {
  std::unique_lock lock(mutex);
  if (!showing || showing->adId != id || showing->rewardEarned) return;
  showing->rewardEarned = true;
  auto it = ads.find(id);
  auto earned = it == ads.end() ? nullptr : it->second.onEarned;
  lock.unlock();
  Say<PrimaryAdsSandbox>("rewarded video watched to the end: reward earned");
  Raise([earned] { Call<PrimaryAdsSandbox>(earned, PrimaryReward{"Reward", 10}); });
}

// A tap and the headless timer may both try to close the same ad; the first one wins and the other
// finds nothing showing. The full screen is released before onClosed is raised, so that handler
// can show the next ad right away.
void Impl::CloseShown(std::uint64_t id, const char* how) {
  std::unique_lock lock(mutex);
  if (!showing || showing->adId != id) return;
  const bool earned = showing->rewardEarned;
  const FullScreenFormat format = showing->format;
  showing.reset();
  std::function<void()> closed;
  if (auto it = ads.find(id); it != ads.end()) {
    closed = it->second.handlers.onClosed;
    // An ad destroyed while showing has served its purpose and is erased here. Otherwise the entry
    // stays as Used, so its unit can still be read but it can't be shown again.
    if (it->second.state == AdState::Destroyed) ads.erase(it);
    else it->second.state = AdState::Used;
  }
  device.ReleaseFullScreen(OwnerTag(id));
  lock.unlock();
  std::string line = std::string(AdLayout::FormatName(format)) + " ad " + how;
  if (format == FullScreenFormat::Rewarded && !earned) line += " before the end: no reward";
  Say<PrimaryAdsSandbox>(line);
  Raise([closed] { Call<PrimaryAdsSandbox>(closed); });
}

std::uint64_t Impl::CreateBanner(const std::string& unit, PrimaryAdSize size, PrimaryAdPosition position) {
  std::lock_guard lock(mutex);
  const std::uint64_t id = nextId++;
  Banner& b = banners[id];
  b.unit = unit;
  b.size = size;
  b.position = position;
  // Called with the mutex held, here and below, so it must not lead straight back into
  // AppendBannerFrames, which locks it too.
  device.BannerFramesChanged();
  return id;
}

void Impl::SetBannerHandlers(std::uint64_t id, PrimaryBannerHandlers handlers) {
  std::lock_guard lock(mutex);
  if (auto it = banners.find(id); it != banners.end()) it->second.handlers = std::move(handlers);
}

// Each load takes a new generation number, and an answer whose number is outdated is dropped
// silently. Two loads within one latency get 1 and 2; the first answer finds 2 and raises nothing.
// The number rises before the hang check, so a hanging load also voids the one before it.
void Impl::LoadBanner(std::uint64_t id) {
  std::unique_lock lock(mutex);
  auto it = banners.find(id);
  if (it == banners.end()) return;
  const bool medium = it->second.size == PrimaryAdSize::MediumRectangle();
  const AdFormatSettings& f = medium ? settings.mediumRectangle : settings.banner;
  const std::uint64_t generation = ++it->second.loadGeneration;
  const std::string unit = it->second.unit;
  lock.unlock();
  const std::string what = medium ? "medium rectangle" : "banner";
  Say<PrimaryAdsSandbox>("loading " + what + " ad for unit " + unit);
  if (f.hang && !device.Offline()) {
    Say<PrimaryAdsSandbox>(what + " ad request for unit " + unit + " will not be answered (hang)");
    return;
  }
  scheduler.After(f.latency, CallbackThread::Main, [this, id, generation, what, unit, &f] {
    std::optional<SdkError> error = unit.empty() ? SdkError{PrimaryErrorCode::InvalidRequest, "Invalid request: the ad unit identifier is empty."}
                                                 : Outcome(f);
    std::unique_lock lock(mutex);
    auto it = banners.find(id);
    if (it == banners.end() || it->second.loadGeneration != generation) return;
    Banner& b = it->second;
    // Handlers are read when the answer is due, so those set after LoadAd but during the latency
    // are still told.
    const PrimaryBannerHandlers h = b.handlers;
    // A failed reload leaves loaded untouched, so a banner that already had an ad keeps showing
    // it.
    if (error) {
      lock.unlock();
      Say<PrimaryAdsSandbox>(what + " ad failed to load for unit " + unit + ": " + Describe(*error));
      Raise([h, e = *error] { Call<PrimaryAdsSandbox>(h.onLoadFailed, e); });
      return;
    }
    b.loaded = true;
    // A new ad earns its own impression. BannerImpression is called with the lock still held, and
    // after onLoaded has been queued.
    b.paidForLoad = false;
    Say<PrimaryAdsSandbox>(what + " ad loaded for unit " + unit);
    Raise([h] { Call<PrimaryAdsSandbox>(h.onLoaded); });
    BannerImpression(id);
  });
}

// Raises one impression and payment per loaded ad, at the first moment it is both loaded and
// visible. A banner loaded while hidden pays on Show; hiding and showing it again pays nothing
// more. The id must exist, since at() throws otherwise.
void Impl::BannerImpression(std::uint64_t id) {
  Banner& b = banners.at(id);
  if (!b.loaded || b.hidden || b.paidForLoad) return;
  b.paidForLoad = true;
  const PrimaryBannerHandlers h = b.handlers;
  Raise([h, value = Value()] {
    Call<PrimaryAdsSandbox>(h.onImpression);
    Call<PrimaryAdsSandbox>(h.onPaid, value);
  });
}

void Impl::SetBannerHidden(std::uint64_t id, bool hidden) {
  std::lock_guard lock(mutex);
  auto it = banners.find(id);
  if (it == banners.end()) return;
  it->second.hidden = hidden;
  device.BannerFramesChanged();
  BannerImpression(id);
}

// Pending loads need no cancelling: their answer no longer finds the id and is dropped.
void Impl::DestroyBanner(std::uint64_t id) {
  std::lock_guard lock(mutex);
  if (!banners.erase(id)) return;
  device.BannerFramesChanged();
  Say<PrimaryAdsSandbox>("banner view destroyed");
}

void Impl::AppendBannerFrames(SdkVec2 screen, std::vector<SdkRect>& out) const {
  std::lock_guard lock(mutex);
  // Banners that are not loaded yet count too, so their place is reported before the ad arrives.
  // AppendOverlays leaves them out.
  for (const auto& [id, b] : banners)
    if (!b.hidden) out.push_back(AdLayout::Place(SizeOnScreen(b.size, screen), AnchorFor(b.position), screen));
}

void Impl::AppendOverlays(SdkVec2 screen, std::vector<AdOverlay>& out) const {
  std::lock_guard lock(mutex);
  for (const auto& [id, b] : banners) {
    if (!b.loaded || b.hidden) continue;
    const SdkVec2 size = SizeOnScreen(b.size, screen);
    AdOverlay o;
    const bool medium = b.size == PrimaryAdSize::MediumRectangle();
    o.kind = medium ? AdOverlayKind::MediumRectangle : AdOverlayKind::Banner;
    o.network = PrimaryAdsSandbox::kName;
    o.rect = AdLayout::Place(size, AnchorFor(b.position), screen);
    o.label = std::string(medium ? "Test Ad: Medium rectangle " : b.size.anchoredAdaptive ? "Test Ad: Adaptive banner " : "Test Ad: Banner ") +
              AdLayout::SizeText(size);
    o.background = {236, 236, 236, 255};
    out.push_back(o);
  }
  // Added last, after the banners in id order, so the full-screen ad ends up on top. It is drawn
  // until closed, even if its handle was destroyed.
  if (showing)
    out.push_back(AdLayout::FullScreenOverlay(*showing, PrimaryAdsSandbox::kName, scheduler.Now(),
                                              fullScreen.rewardedVideoSeconds, screen));
}

// Returns true when an ad took the tap. While a full-screen ad is up it takes them all: the close
// button closes it, even before a reward is earned, and any other spot counts as a click.
bool Impl::HandleTap(SdkVec2 p, SdkVec2 screen) {
  std::unique_lock lock(mutex);
  if (showing) {
    const std::uint64_t id = showing->adId;
    if (AdLayout::CloseButton(screen).Contains(p)) {
      // CloseShown locks the mutex itself, and std::mutex can't be locked twice by one thread. If
      // the ad is closed in between, the id check there makes the call do nothing.
      lock.unlock();
      CloseShown(id, "closed by the viewer");
      return true;
    }
    auto it = ads.find(id);
    auto clicked = it == ads.end() ? nullptr : it->second.handlers.onClicked;
    lock.unlock();
    Say<PrimaryAdsSandbox>("full-screen ad clicked");
    Raise([clicked] { Call<PrimaryAdsSandbox>(clicked); });
    return true;
  }
  // The newest banner lies on top.
  for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
    const Banner& b = it->second;
    if (!b.loaded || b.hidden) continue;
    if (!AdLayout::Place(SizeOnScreen(b.size, screen), AnchorFor(b.position), screen).Contains(p)) continue;
    const PrimaryBannerHandlers h = b.handlers;
    lock.unlock();
    Say<PrimaryAdsSandbox>("banner ad clicked");
    // A banner click opens no real page, so opened and closed follow the click directly.
    Raise([h] {
      Call<PrimaryAdsSandbox>(h.onClicked);
      Call<PrimaryAdsSandbox>(h.onOpened);
      Call<PrimaryAdsSandbox>(h.onClosed);
    });
    return true;
  }
  return false;
}
