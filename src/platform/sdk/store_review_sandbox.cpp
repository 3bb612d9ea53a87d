/*
 * Simulates a store review in two steps: a request prepares an id after a delay, and a launch
 * spends that id to open a dialog. The mutex guards the prepared ids, the open dialog's id and its
 * waiting callback, with 0 meaning that no dialog is open. A tap on the close button or, on a
 * headless device, a timer ends the dialog through Close, which schedules the callback. Answers go
 * through the scheduler, which Tick advances.
 */
#include "platform/sdk/store_review_sandbox.h"

#include "platform/engine/log.h"
#include "platform/sdk/ad_layout.h"
#include "platform/sdk/event_scheduler.h"
#include "platform/sdk/sandbox_device.h"
#include "platform/sdk/service_voice.h"

namespace {
SdkRect DialogRect(SdkVec2 screen) {
  const SdkRect r = AdLayout::Place({300, 180}, ScreenAnchor::Center, screen);
  return r;
}

// A square in the dialog's top right corner, 32 layout units wide. At 2 pixels per unit it is 64
// pixels, so its left edge lies 64 pixels in from the dialog's right edge.
SdkRect DialogClose(SdkVec2 screen) {
  const SdkRect d = DialogRect(screen);
  const float side = 32 * AdLayout::PixelsPerUnit(screen);
  return {d.x + d.w - side, d.y, side, side};
}
}  // namespace

std::string_view ToString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::StoreNotFound: return "StoreNotFound";
    case ReviewErrorCode::NetworkError: return "NetworkError";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::ErrorUnknown: return "ErrorUnknown";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "ErrorUnknown";
}

StoreReviewSandbox::StoreReviewSandbox(const ReviewSettings& settings, SandboxDevice& device)
    : settings_(settings), device_(device), scheduler_(std::make_unique<EventScheduler>(kName, nullptr)) {}

StoreReviewSandbox::~StoreReviewSandbox() = default;

void StoreReviewSandbox::RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> done) {
  Say<StoreReviewSandbox>("requesting a review flow");
  scheduler_->After(settings_.latency, CallbackThread::Main, [this, done] {
    std::optional<ReviewInfo> info;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    // Checked when the latency has passed, and offline wins over an unavailable store.
    if (device_.Offline()) error = ReviewErrorCode::NetworkError;
    else if (!settings_.available) error = ReviewErrorCode::StoreNotFound;
    else {
      // The lock ends with this block, before done is called, so the callback may launch the flow
      // directly.
      std::lock_guard lock(mutex_);
      info = ReviewInfo{nextId_++};
      prepared_.insert(info->id);
    }
    Say<StoreReviewSandbox>(info ? "review flow ready" : "review flow request failed: " + std::string(ToString(error)));
    if (done) done(info, error);
  });
}

void StoreReviewSandbox::LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) {
  std::unique_lock lock(mutex_);
  // The erase comes first, so an id is spent even when the launch is refused because another
  // dialog is open.
  if (!prepared_.erase(info.id) || dialog_ != 0) {
    lock.unlock();
    Say<StoreReviewSandbox>("review flow launch refused: the flow was never prepared, was used already, or another is showing");
    scheduler_->After(0, CallbackThread::Main, [done] {
      if (done) done(ReviewErrorCode::InvalidRequest);
    });
    return;
  }
  dialog_ = info.id;
  launched_ = std::move(done);
  lock.unlock();
  Say<StoreReviewSandbox>("launching the review dialog");
  if (device_.Headless())
    scheduler_->After(settings_.headlessDismissAfter, CallbackThread::Main,
                      [this, id = info.id] { Close(id, "closed by itself"); });
}

// The id guards against a late timer: if dialog 3 was closed by a tap and 4 is now open, the timer
// for 3 changes nothing.
void StoreReviewSandbox::Close(std::uint64_t dialog, const char* how) {
  std::unique_lock lock(mutex_);
  if (dialog_ == 0 || dialog_ != dialog) return;
  dialog_ = 0;
  auto done = std::move(launched_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  launched_ = nullptr;
  lock.unlock();
  Say<StoreReviewSandbox>(std::string("review dialog ") + how);
  scheduler_->After(0, CallbackThread::Main, [done] {
    if (done) done(ReviewErrorCode::NoError);
  });
}

void StoreReviewSandbox::Tick(float dt) { scheduler_->Advance(dt); }

void StoreReviewSandbox::AppendOverlays(SdkVec2 screen, std::vector<AdOverlay>& out) const {
  std::lock_guard lock(mutex_);
  if (dialog_ == 0) return;
  AdOverlay o;
  o.kind = AdOverlayKind::ReviewDialog;
  o.network = kName;
  // HandleTap uses the same two rectangle functions, which keeps the drawn and tappable areas
  // equal.
  o.rect = DialogRect(screen);
  o.label = "Store review (test): Enjoying the game? Rate it";
  o.background = {255, 255, 255, 255};
  o.closeButton = DialogClose(screen);
  out.push_back(o);
}

bool StoreReviewSandbox::HandleTap(SdkVec2 p, SdkVec2 screen) {
  std::unique_lock lock(mutex_);
  const std::uint64_t dialog = dialog_;
  // Close locks this mutex itself, so it must be released first. If the dialog closes in between,
  // Close sees that the id no longer matches.
  lock.unlock();
  if (dialog == 0 || !DialogRect(screen).Contains(p)) return false;
  if (DialogClose(screen).Contains(p)) Close(dialog, "closed by the user");
  // A tap elsewhere on the dialog is consumed without closing it; one outside is left to others.
  return true;
}

bool StoreReviewSandbox::DialogShowing() const {
  std::lock_guard lock(mutex_);
  return dialog_ != 0;
}
