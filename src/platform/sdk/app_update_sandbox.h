#pragma once
// The in-app update service in test mode: the settings say whether an update
// is available, its staleness and priority, whether the user accepts it and
// how long its download takes. Completing it logs the restart a phone would do.
#include <atomic>
#include <memory>
#include <mutex>

#include "platform/sdk/app_update.h"
#include "platform/sdk/sandbox_part.h"
#include "platform/sdk/sandbox_settings.h"

class EventScheduler;
class SandboxDevice;

class AppUpdateSandbox : public AppUpdateService, public SandboxPart {
 public:
  static constexpr const char* kName = "AppUpdate";

  AppUpdateSandbox(const UpdateSettings& settings, SandboxDevice& device);
  ~AppUpdateSandbox() override;

  void RequestAppUpdateInfo(std::function<void(std::optional<AppUpdateInfo>, AppUpdateErrorCode)> done) override;
  std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) override;
  InstallStatus CurrentInstallStatus() const override;
  void CompleteUpdate(std::function<void(AppUpdateErrorCode)> done) override;

  void Tick(float realDeltaSeconds) override;

  struct Progress;

 private:
  void SetStatus(InstallStatus status, AppUpdateErrorCode error = AppUpdateErrorCode::NoError);

  UpdateSettings settings_;
  SandboxDevice& device_;
  std::unique_ptr<EventScheduler> scheduler_;
  mutable std::mutex mutex_;
  std::shared_ptr<Progress> current_;  // the running or last update
  // Sandbox clock; -1 until one starts. Written under mutex_, and read
  // without it by the frames that only ask whether one runs.
  std::atomic<double> downloadStartedAt_{-1};
};
