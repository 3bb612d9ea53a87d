/*
 * Plays a store update without downloading anything. StartUpdate hands out a shared Progress that
 * the caller polls while the sandbox moves it from Pending through Downloading to Downloaded, or
 * to Failed or Canceled; CompleteUpdate then takes it through Installing to Installed. Delayed
 * steps run on the scheduler and the download advances in Tick, so Tick has to be called
 * regularly. The sandbox's mutex_ guards which request is current, and each Progress has its own
 * mutex for its values.
 */
#include "platform/sdk/app_update_sandbox.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/sdk/event_scheduler.h"
#include "platform/sdk/sandbox_device.h"
#include "platform/sdk/service_voice.h"

namespace {
// Downloaded counts as finished because installing is a separate step, started by CompleteUpdate.
// Installing does not count, so StartUpdate returns the current request while an install runs.
bool Finished(InstallStatus s) {
  return s == InstallStatus::Downloaded || s == InstallStatus::Installed || s == InstallStatus::Failed ||
         s == InstallStatus::Canceled;
}
}  // namespace

std::string_view ToString(AppUpdateErrorCode code) {
  switch (code) {
    case AppUpdateErrorCode::NoError: return "NoError";
    case AppUpdateErrorCode::ApiNotAvailable: return "ApiNotAvailable";
    case AppUpdateErrorCode::NetworkError: return "NetworkError";
    case AppUpdateErrorCode::UpdateUnavailable: return "UpdateUnavailable";
    case AppUpdateErrorCode::UpdateNotAllowed: return "UpdateNotAllowed";
    case AppUpdateErrorCode::InstallUnavailable: return "InstallUnavailable";
    case AppUpdateErrorCode::UserCanceled: return "UserCanceled";
    case AppUpdateErrorCode::ErrorUnknown: return "ErrorUnknown";
  }
  // The switch has no default, so a compiler can warn about a missing enumerator; this line serves
  // values outside the enum.
  return "ErrorUnknown";
}

std::string_view ToString(InstallStatus status) {
  switch (status) {
    case InstallStatus::Unknown: return "Unknown";
    case InstallStatus::Pending: return "Pending";
    case InstallStatus::Downloading: return "Downloading";
    case InstallStatus::Downloaded: return "Downloaded";
    case InstallStatus::Installing: return "Installing";
    case InstallStatus::Installed: return "Installed";
    case InstallStatus::Failed: return "Failed";
    case InstallStatus::Canceled: return "Canceled";
  }
  return "Unknown";
}

// Shared between the sandbox and the request handle it gave out.
struct AppUpdateSandbox::Progress : AppUpdateRequest {
  mutable std::mutex mutex;
  InstallStatus status = InstallStatus::Pending;
  float progress = 0;
  AppUpdateErrorCode error = AppUpdateErrorCode::NoError;

  // Takes no lock itself, because Status locks the same mutex and std::mutex cannot be locked
  // twice by one thread.
  bool IsDone() const override { return Finished(Status()); }
  InstallStatus Status() const override {
    std::lock_guard lock(mutex);
    return status;
  }
  float DownloadProgress() const override {
    std::lock_guard lock(mutex);
    return progress;
  }
  AppUpdateErrorCode Error() const override {
    std::lock_guard lock(mutex);
    return error;
  }
};

// The scheduler gets no worker thread, so callbacks here have to be scheduled for
// CallbackThread::Main.
AppUpdateSandbox::AppUpdateSandbox(const UpdateSettings& settings, SandboxDevice& device)
    : settings_(settings), device_(device), scheduler_(std::make_unique<EventScheduler>(kName, nullptr)) {}

AppUpdateSandbox::~AppUpdateSandbox() = default;

void AppUpdateSandbox::RequestAppUpdateInfo(std::function<void(std::optional<AppUpdateInfo>, AppUpdateErrorCode)> done) {
  Say<AppUpdateSandbox>("requesting app update information");
  scheduler_->After(settings_.latency, CallbackThread::Main, [this, done] {
    // The connection is checked when the answer falls due, not when it was requested, so going
    // offline during the latency still gives NetworkError.
    if (device_.Offline()) {
      Say<AppUpdateSandbox>("app update information failed: NetworkError");
      if (done) done(std::nullopt, AppUpdateErrorCode::NetworkError);
      return;
    }
    AppUpdateInfo info;
    info.availability = settings_.available ? UpdateAvailability::UpdateAvailable : UpdateAvailability::UpdateNotAvailable;
    info.clientVersionStalenessDays = settings_.available ? settings_.stalenessDays : std::nullopt;
    info.updatePriority = settings_.available ? settings_.priority : 0;
    info.availableVersionCode = settings_.available ? 2 : 1;
    info.installStatus = CurrentInstallStatus();
    Say<AppUpdateSandbox>(settings_.available ? "an update is available" : "no update is available");
    if (done) done(info, AppUpdateErrorCode::NoError);
  });
}

// Callers must not hold mutex_, which is locked here to copy the pointer. It is released before
// the request's own mutex is taken, and without a current request nothing happens.
void AppUpdateSandbox::SetStatus(InstallStatus status, AppUpdateErrorCode error) {
  std::shared_ptr<Progress> p;
  {
    std::lock_guard lock(mutex_);
    p = current_;
  }
  if (!p) return;
  std::lock_guard lock(p->mutex);
  p->status = status;
  p->error = error;
  if (status == InstallStatus::Downloaded) p->progress = 1;
}

std::shared_ptr<AppUpdateRequest> AppUpdateSandbox::StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) {
  auto request = std::make_shared<Progress>();
  {
    std::lock_guard lock(mutex_);
    // While a request is unfinished, a second start gets that same request back, and its own info
    // and options are ignored.
    if (current_ && !current_->IsDone()) {
      Say<AppUpdateSandbox>("an update is already running");
      return current_;
    }
    current_ = request;
    // A negative time means no download has started. Resetting it keeps Tick from measuring the
    // new request against the previous one's start.
    downloadStartedAt_ = -1;
  }
  const char* type = options.type == AppUpdateType::Flexible ? "flexible" : "immediate";
  Say<AppUpdateSandbox>(std::string("starting a ") + type + " update");
  // Whether the update type is allowed is settled now from the caller's info, while the connection
  // and settings are read after the latency. The order decides the reported error: offline comes
  // before unavailable, and unavailable before declined.
  scheduler_->After(settings_.latency, CallbackThread::Main, [this, available = info.IsUpdateTypeAllowed(options.type)] {
    if (device_.Offline()) {
      Say<AppUpdateSandbox>("update failed: NetworkError");
      SetStatus(InstallStatus::Failed, AppUpdateErrorCode::NetworkError);
      return;
    }
    if (!available || !settings_.available) {
      Say<AppUpdateSandbox>("update failed: UpdateUnavailable");
      SetStatus(InstallStatus::Failed, AppUpdateErrorCode::UpdateUnavailable);
      return;
    }
    if (!settings_.userAccepts) {
      Say<AppUpdateSandbox>("update declined by the user");
      SetStatus(InstallStatus::Canceled, AppUpdateErrorCode::UserCanceled);
      return;
    }
    // Comes before the lock because SetStatus takes mutex_ itself and would deadlock under it.
    SetStatus(InstallStatus::Downloading);
    std::lock_guard lock(mutex_);
    downloadStartedAt_ = scheduler_->Now();
    Say<AppUpdateSandbox>("update accepted; downloading");
  });
  return request;
}

InstallStatus AppUpdateSandbox::CurrentInstallStatus() const {
  // Status locks the request's mutex while mutex_ is held. Keep that order everywhere: taking
  // mutex_ while holding a request's mutex could deadlock.
  std::lock_guard lock(mutex_);
  return current_ ? current_->Status() : InstallStatus::Unknown;
}

void AppUpdateSandbox::CompleteUpdate(std::function<void(AppUpdateErrorCode)> done) {
  if (CurrentInstallStatus() != InstallStatus::Downloaded) {
    Say<AppUpdateSandbox>("complete update refused: no downloaded update (InstallUnavailable)");
    // The refusal is reported through the scheduler, like the other answers of this service.
    scheduler_->After(0, CallbackThread::Main, [done] {
      if (done) done(AppUpdateErrorCode::InstallUnavailable);
    });
    return;
  }
  // Leaving Downloaded at once means a second CompleteUpdate during the install is refused.
  SetStatus(InstallStatus::Installing);
  Say<AppUpdateSandbox>("installing the update");
  scheduler_->After(0.5f, CallbackThread::Main, [this] {
    SetStatus(InstallStatus::Installed);
    // A phone restarts the app here, so the caller hears nothing back.
    Say<AppUpdateSandbox>("update installed: a phone would restart the app now");
  });
}

void AppUpdateSandbox::Tick(float dt) {
  scheduler_->Advance(dt);
  if (downloadStartedAt_ < 0) return;  // most frames: no download has started
  std::shared_ptr<Progress> p;
  double started;
  {
    std::lock_guard lock(mutex_);
    p = current_;
    started = downloadStartedAt_;
  }
  // The start time stays set after the download ends, so the status check is what stops later
  // ticks from touching a finished or installing request.
  if (!p || started < 0 || p->Status() != InstallStatus::Downloading) return;
  // The lower bound avoids dividing by zero when the settings ask for an instant download. With a
  // length of 4 seconds and a start at 10, the progress is 0.25 at 11 and is capped at 1 from 14
  // on.
  const float length = std::max(settings_.downloadSeconds, 1e-3f);
  const float progress = std::min(1.0f, float((scheduler_->Now() - started) / length));
  {
    std::lock_guard lock(p->mutex);
    p->progress = progress;
  }
  // The status changes only after the request's mutex is released, since SetStatus locks it again.
  // The next tick no longer sees Downloading, so the message appears once per download.
  if (progress >= 1) {
    SetStatus(InstallStatus::Downloaded);
    Say<AppUpdateSandbox>("update downloaded");
  }
}
