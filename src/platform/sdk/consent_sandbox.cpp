/*
 * Plays the consent service from its settings, with scheduler_ carrying the answers: a request
 * only queues its callback, which runs during a Tick on the worker's thread. An information update
 * moves status_ to NotRequired or Required, and closing the form moves it to Obtained. A shown
 * form is drawn by AppendOverlays and ends in Dismiss, reached by a tap or by the headless timer.
 * mutex_ guards the status and the form's state, and is released before any log line, file write
 * or outside callback.
 */
#include "platform/sdk/consent_sandbox.h"

#include <fstream>

#include "platform/engine/log.h"
#include "platform/sdk/ad_layout.h"
#include "platform/sdk/callback_worker.h"
#include "platform/sdk/event_scheduler.h"
#include "platform/sdk/sandbox_device.h"
#include "platform/sdk/service_voice.h"

namespace {
// The form's one button, centred near the bottom.
SdkRect ConsentButton(SdkVec2 screen) {
  // Sizes are in layout units scaled to pixels. At 2 pixels per unit on a 1080 x 1920 screen the
  // button is 320 x 88, with its left edge at 380 and its top at 1784. Drawing and tap testing
  // both come here, so they agree.
  const float ppu = AdLayout::PixelsPerUnit(screen);
  const float w = 160 * ppu;
  const float h = 44 * ppu;
  return {(screen.x - w) / 2, screen.y - h - 24 * ppu, w, h};
}

const char* StatusName(ConsentStatus s) {
  switch (s) {
    case ConsentStatus::NotRequired: return "not required";
    case ConsentStatus::Required: return "required";
    case ConsentStatus::Obtained: return "obtained";
    default: return "unknown";
  }
}
}  // namespace

namespace {
// Written by RememberObtained and compared by the constructor; with another word here, answers
// already on disk would no longer be recognised.
constexpr const char* kObtained = "obtained";
}  // namespace

// scheduler_ takes the raw pointer of worker_, so worker_ must stay declared before it. A missing
// file, or one starting with another word, leaves the status Unknown.
ConsentSandbox::ConsentSandbox(const ConsentSettings& settings, SandboxDevice& device, std::string answerFile)
    : answerFile_(std::move(answerFile)),
      settings_(settings),
      device_(device),
      worker_(std::make_unique<CallbackWorker>(kName)),
      scheduler_(std::make_unique<EventScheduler>(kName, worker_.get())) {
  if (answerFile_.empty()) return;
  std::ifstream in(answerFile_);
  std::string word;
  if (in >> word && word == kObtained) {
    status_ = ConsentStatus::Obtained;
    Say<ConsentSandbox>("consent obtained in an earlier run");
  }
}

void ConsentSandbox::RememberObtained() {
  if (answerFile_.empty()) return;
  std::ofstream out(answerFile_, std::ios::trunc);
  out << kObtained << "\n";
  // A failed open also leaves the stream in error, so this check covers it. The consent still
  // counts for the current run.
  if (!out) Log::Error(std::string(kName) + ": cannot write " + answerFile_);
}

// The scheduler goes first because it points at the worker; answers still queued are dropped
// unraised. Resetting the worker joins its thread while mutex_ and status_ still exist.
ConsentSandbox::~ConsentSandbox() {
  scheduler_.reset();
  worker_.reset();
}

void ConsentSandbox::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                              std::function<void()> onSuccess,
                                              std::function<void(const SdkError&)> onFailure) {
  const bool underAge = parameters.tagForUnderAgeOfConsent;
  Say<ConsentSandbox>(std::string("requesting consent information (under the age of consent: ") + (underAge ? "yes" : "no") + ")");
  // The network is checked when the answer falls due, not when it is requested: a device that goes
  // offline during the latency gets the failure, and status_ stays as it was.
  scheduler_->After(settings_.latency, CallbackThread::Worker, [this, underAge, onSuccess, onFailure] {
    if (device_.Offline()) {
      Say<ConsentSandbox>("consent information update failed: network error");
      if (onFailure) onFailure(SdkError{ConsentErrorCode::Network, "Error making request: the network is unreachable."});
      return;
    }
    ConsentStatus status;
    {
      // Consent already obtained survives a further update while consent is required, so no second
      // form is asked for.
      std::lock_guard lock(mutex_);
      // Users under the age of consent are never asked; ads stay non-personalised.
      if (underAge || !settings_.required) status_ = ConsentStatus::NotRequired;
      else if (status_ != ConsentStatus::Obtained) status_ = ConsentStatus::Required;
      // Copied so that the lock is gone before onSuccess runs: a handler that calls Status() would
      // otherwise block on mutex_.
      status = status_;
    }
    Say<ConsentSandbox>(std::string("consent information updated: consent ") + StatusName(status));
    if (onSuccess) onSuccess();
  });
}

ConsentStatus ConsentSandbox::Status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

// Also true once consent is obtained, although LoadAndShowConsentFormIfRequired then shows
// nothing.
bool ConsentSandbox::IsConsentFormAvailable() const {
  std::lock_guard lock(mutex_);
  return status_ == ConsentStatus::Required || status_ == ConsentStatus::Obtained;
}

// Unknown and Required both block ads, whatever the setting says, so the first update must be
// answered first unless an earlier run's consent was loaded.
bool ConsentSandbox::CanRequestAds() const {
  std::lock_guard lock(mutex_);
  return settings_.canRequestAds && (status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained);
}

void ConsentSandbox::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<SdkError>)> dismissed) {
  std::unique_lock lock(mutex_);
  // Before the first update the status is Unknown, which also lands here: the caller gets no error
  // and no form appears.
  if (status_ != ConsentStatus::Required || formShowing_) {
    const bool busy = formShowing_;
    lock.unlock();
    std::optional<SdkError> error;
    if (busy) error = SdkError{ConsentErrorCode::Internal, "The consent form is already being shown."};
    Say<ConsentSandbox>(busy ? "consent form already showing" : "no consent form required");
    scheduler_->After(0, CallbackThread::Worker, [dismissed, error] {
      if (dismissed) dismissed(error);
    });
    return;
  }
  // The status stays Required and no form is marked as showing, so a later call tries again and
  // fails the same way.
  if (settings_.formError) {
    const SdkError error = *settings_.formError;
    lock.unlock();
    Say<ConsentSandbox>("consent form failed: " + error.message + " (code " + std::to_string(error.code) + ")");
    scheduler_->After(settings_.latency, CallbackThread::Worker, [dismissed, error] {
      if (dismissed) dismissed(error);
    });
    return;
  }
  formShowing_ = true;
  dismissed_ = std::move(dismissed);
  // The number ties a timer or tap to one form. If form 1 is tapped away and form 2 opens before
  // the timer of form 1 is due, that timer carries 1, finds 2 and does nothing.
  const std::uint64_t form = ++formGeneration_;
  lock.unlock();
  Say<ConsentSandbox>("showing the consent form");
  // With a screen the form stays until its button is tapped; a headless run has nobody to tap it.
  if (device_.Headless())
    scheduler_->After(settings_.headlessDismissAfter, CallbackThread::Main, [this, form] { Dismiss(form, "closed by itself"); });
}

// Whichever of timer and tap comes first closes the form; the other finds formShowing_ false and
// returns, so the callback is queued once per form.
void ConsentSandbox::Dismiss(std::uint64_t form, const char* how) {
  std::unique_lock lock(mutex_);
  if (!formShowing_ || form != formGeneration_) return;
  formShowing_ = false;
  status_ = ConsentStatus::Obtained;
  auto dismissed = std::move(dismissed_);
  // A moved-from std::function has an unspecified value, hence the explicit reset.
  dismissed_ = nullptr;
  lock.unlock();
  RememberObtained();
  Say<ConsentSandbox>(std::string("consent form ") + how + ": consent obtained");
  scheduler_->After(0, CallbackThread::Worker, [dismissed] {
    if (dismissed) dismissed(std::nullopt);
  });
}

// Without this call no answer arrives and a headless form never closes.
void ConsentSandbox::Tick(float dt) { scheduler_->Advance(dt); }

void ConsentSandbox::AppendOverlays(SdkVec2 screen, std::vector<AdOverlay>& out) const {
  std::lock_guard lock(mutex_);
  if (!formShowing_) return;
  AdOverlay o;
  o.kind = AdOverlayKind::ConsentForm;
  o.network = kName;
  o.rect = {0, 0, screen.x, screen.y};
  o.label = "Consent form (test): this app and its partners would like to personalise ads. Tap Consent.";
  o.background = {250, 250, 250, 255};
  o.closeButton = ConsentButton(screen);
  out.push_back(o);
}

bool ConsentSandbox::HandleTap(SdkVec2 p, SdkVec2 screen) {
  std::unique_lock lock(mutex_);
  if (!formShowing_) return false;
  const std::uint64_t form = formGeneration_;
  // Dismiss locks mutex_ itself, so it must be free here; the form number read above keeps the tap
  // from closing a newer form.
  lock.unlock();
  if (ConsentButton(screen).Contains(p)) Dismiss(form, "answered by the user");
  return true;  // the form is modal
}

bool ConsentSandbox::FormShowing() const {
  std::lock_guard lock(mutex_);
  return formShowing_;
}

// A default id until the first worker batch has started the thread.
std::thread::id ConsentSandbox::WorkerThreadId() const { return worker_->ThreadId(); }
