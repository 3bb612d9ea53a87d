// The secondary network's banners and medium rectangles: created at a
// position, loaded at once, visible while shown, one impression per load.
#include "platform/engine/log.h"
#include "platform/sdk/sandbox_device.h"
#include "platform/sdk/secondary_ads_state.h"
#include "platform/sdk/service_voice.h"

namespace {
using Impl = SecondaryAdsSandbox::Impl;

const char* KindName(Impl::BannerKind kind) { return kind == Impl::BannerKind::MRec ? "medium rectangle" : "banner"; }
const char* KindCode(Impl::BannerKind kind) { return kind == Impl::BannerKind::MRec ? "MREC" : "BANNER"; }

}  // namespace

// Events copy the handlers when they are scheduled, so a replacement affects later events and not
// those already queued.
void Impl::SetHandlers(BannerKind kind, SecondaryBannerHandlers handlers) {
  std::lock_guard lock(mutex);
  bannerKinds[int(kind)].handlers = std::move(handlers);
}

// Registers the view and starts its load in one step. The new unit starts hidden, even when it
// replaces one that was showing, so SetShown has to be called again.
void Impl::Create(BannerKind kind, const std::string& unit, SecondaryBannerPosition position) {
  std::unique_lock lock(mutex);
  BannersOfKind& banners = bannerKinds[int(kind)];
  // Creating a unit again replaces the earlier view.
  BannerUnit& b = banners.units[unit] = BannerUnit{};
  b.position = position;
  device.BannerFramesChanged();
  const std::uint64_t generation = b.generation = ++generationCounter;
  // This flag and the handler are copied while the lock is held, since another thread may change
  // either once it is released.
  const bool ready = initialized;
  const auto failed = banners.handlers.onLoadFailed;
  lock.unlock();
  Say<SecondaryAdsSandbox>(std::string("creating ") + KindName(kind) + " for unit " + unit);
  // The unit stays registered here, but this call schedules no load for it; the caller only gets
  // onLoadFailed.
  if (!ready) {
    Log::Error(std::string(SecondaryAdsSandbox::kName) + ": " + KindName(kind) + " for unit " + unit +
               " created before Initialize");
    SdkError e{SecondaryErrorCode::NotInitialized, "SDK not initialized"};
    scheduler.After(0, CallbackThread::Worker, [failed, unit, e] { Call<SecondaryAdsSandbox>(failed, unit, e); });
    return;
  }
  const AdFormatSettings& f = kind == BannerKind::MRec ? settings.mediumRectangle : settings.banner;
  // A hang withholds the answer only while the device is online. Offline, the request still goes
  // on to AnswerBannerLoad after the latency.
  if (f.hang && !device.Offline()) {
    Say<SecondaryAdsSandbox>(std::string(KindName(kind)) + " request for unit " + unit + " will not be answered (hang)");
    return;
  }
  // The name and number are captured by value, not a reference to the unit, because Destroy may
  // erase it before the latency has passed.
  scheduler.After(f.latency, CallbackThread::Main, [this, kind, unit, generation] { AnswerBannerLoad(kind, unit, generation); });
}

void Impl::AnswerBannerLoad(BannerKind kind, const std::string& unit, std::uint64_t generation) {
  const AdFormatSettings& f = kind == BannerKind::MRec ? settings.mediumRectangle : settings.banner;
  // The result is decided when the latency has passed, not when Create was called, so a change
  // during the wait counts.
  std::optional<SdkError> error = Outcome(f);
  std::unique_lock lock(mutex);
  BannersOfKind& banners = bannerKinds[int(kind)];
  auto it = banners.units.find(unit);
  // If Create gave the unit 7 and a second Create gave it 8 before the first answer, answer 7 ends
  // here without calling a handler and answer 8 carries on. A destroyed unit ends here too.
  if (it == banners.units.end() || it->second.generation != generation) return;
  const SecondaryBannerHandlers h = banners.handlers;
  if (error) {
    lock.unlock();
    Say<SecondaryAdsSandbox>(std::string(KindName(kind)) + " failed to load for unit " + unit + ": " + error->message + " (code " +
        std::to_string(error->code) + ")");
    scheduler.After(0, CallbackThread::Worker, [h, unit, e = *error] { Call<SecondaryAdsSandbox>(h.onLoadFailed, unit, e); });
    return;
  }
  it->second.loaded = true;
  Say<SecondaryAdsSandbox>(std::string(KindName(kind)) + " loaded for unit " + unit + " from " + settings.servingNetwork);
  // Info runs with the mutex held here and in BannerImpression, so it must not lock it: std::mutex
  // is not recursive. onLoaded is scheduled ahead of the impression that belongs to the same load.
  scheduler.After(0, CallbackThread::Worker, [h, unit, info = Info(unit, KindCode(kind))] { Call<SecondaryAdsSandbox>(h.onLoaded, unit, info); });
  BannerImpression(kind, unit);
}

// Called after a load and after each change of visibility, since either can come last. If the load
// finishes while the view is hidden, the first call stops at the shown test and the later SetShown
// reports the impression; if the view was shown first, the load's own call does.
void Impl::BannerImpression(BannerKind kind, const std::string& unit) {
  BannersOfKind& banners = bannerKinds[int(kind)];
  auto it = banners.units.find(unit);
  if (it == banners.units.end()) return;
  BannerUnit& b = it->second;
  if (!b.loaded || !b.shown || b.paidForLoad) return;
  // Marked under the same lock as the test above, so two calls cannot both report this load.
  b.paidForLoad = true;
  scheduler.After(0, CallbackThread::Worker, [paid = banners.handlers.onRevenuePaid, unit, info = Info(unit, KindCode(kind))] {
    Call<SecondaryAdsSandbox>(paid, unit, info);
  });
}

void Impl::SetShown(BannerKind kind, const std::string& unit, bool shown) {
  std::unique_lock lock(mutex);
  auto& units = bannerKinds[int(kind)].units;
  auto it = units.find(unit);
  if (it == units.end()) {
    lock.unlock();
    Log::Warning(std::string(SecondaryAdsSandbox::kName) + ": " + (shown ? "show" : "hide") + " of " + KindName(kind) +
                 " unit " + unit + " that was never created");
    return;
  }
  // Kept even if nothing has loaded yet, so that a show made during the latency takes effect when
  // the answer arrives.
  it->second.shown = shown;
  device.BannerFramesChanged();
  BannerImpression(kind, unit);
}

// Erasing the unit also cancels a load still under way, because its answer will no longer find the
// name. An unknown unit is ignored without a log line.
void Impl::Destroy(BannerKind kind, const std::string& unit) {
  std::unique_lock lock(mutex);
  const bool erased = bannerKinds[int(kind)].units.erase(unit) > 0;
  if (erased) device.BannerFramesChanged();
  lock.unlock();
  if (erased) Say<SecondaryAdsSandbox>(std::string(KindName(kind)) + " destroyed for unit " + unit);
}

void Impl::SetBackground(const std::string& unit, SdkColor color) {
  std::lock_guard lock(mutex);
  auto& units = bannerKinds[int(BannerKind::Banner)].units;
  // Uses find rather than the index operator, which would create a unit for an unknown name. A
  // medium rectangle with the same name is not touched.
  if (auto it = units.find(unit); it != units.end()) it->second.background = color;
}

void Impl::SetExtra(const std::string& unit, const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex);
  auto& units = bannerKinds[int(BannerKind::Banner)].units;
  auto it = units.find(unit);
  if (it == units.end()) return;
  if (key != "adaptive_banner") return;
  // Only the exact text "true" turns this on; "True" or "1" turns it off.
  it->second.adaptive = value == "true";
  device.BannerFramesChanged();
}
