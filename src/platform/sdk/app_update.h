#pragma once
// The store's in-app update service: what update is available, a flexible
// (background) or immediate update, its install status, and completing it,
// which restarts the app on a phone.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

enum class UpdateAvailability { Unknown, UpdateNotAvailable, UpdateAvailable, DeveloperTriggeredUpdateInProgress };
enum class AppUpdateType { Flexible, Immediate };
enum class InstallStatus { Unknown, Pending, Downloading, Downloaded, Installing, Installed, Failed, Canceled };
enum class AppUpdateErrorCode {
  NoError, ApiNotAvailable, NetworkError, UpdateUnavailable, UpdateNotAllowed, InstallUnavailable, UserCanceled, ErrorUnknown,
};
std::string_view ToString(AppUpdateErrorCode code);  // "NoError", "NetworkError", ...
std::string_view ToString(InstallStatus status);

struct AppUpdateInfo {
  UpdateAvailability availability = UpdateAvailability::Unknown;
  std::optional<int> clientVersionStalenessDays;  // days since the store learnt of the update
  int updatePriority = 0;                         // 0 to 5, set by the developer
  int availableVersionCode = 0;
  InstallStatus installStatus = InstallStatus::Unknown;
  bool IsUpdateTypeAllowed(AppUpdateType) const { return availability == UpdateAvailability::UpdateAvailable; }
};

struct AppUpdateOptions {
  AppUpdateType type = AppUpdateType::Flexible;
  bool allowAssetPackDeletion = false;
};

// A running update request; poll it once per frame.
class AppUpdateRequest {
 public:
  virtual ~AppUpdateRequest() = default;
  virtual bool IsDone() const = 0;
  virtual InstallStatus Status() const = 0;
  virtual float DownloadProgress() const = 0;  // 0 to 1
  virtual AppUpdateErrorCode Error() const = 0;
};

class AppUpdateService {
 public:
  virtual ~AppUpdateService() = default;
  virtual void RequestAppUpdateInfo(std::function<void(std::optional<AppUpdateInfo>, AppUpdateErrorCode)> done) = 0;
  virtual std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) = 0;
  virtual InstallStatus CurrentInstallStatus() const = 0;
  // Installs a downloaded flexible update. On a phone the app restarts and
  // `done` is never called; if it is called, the update did not complete.
  virtual void CompleteUpdate(std::function<void(AppUpdateErrorCode)> done) = 0;
};
