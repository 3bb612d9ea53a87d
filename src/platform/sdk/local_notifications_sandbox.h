#pragma once
// Local notifications in test mode: nothing pops up, but every scheduled
// notification is kept in notifications.db, so tests and play scripts can list
// what is pending and a restart finds it still there.
#include <memory>
#include <mutex>

#include "platform/sdk/local_notifications.h"
#include "platform/sdk/sandbox_part.h"
#include "platform/sdk/sandbox_settings.h"
#include "platform/sdk/sqlite_db.h"

class EventScheduler;
class SandboxDevice;

class LocalNotificationsSandbox : public LocalNotificationService, public SandboxPart {
 public:
  static constexpr const char* kName = "Notifications";

  // An empty path keeps everything in memory only.
  LocalNotificationsSandbox(const NotificationSettings& settings, SandboxDevice& device, const std::string& databasePath);
  ~LocalNotificationsSandbox() override;

  NotificationResult RegisterChannel(const NotificationChannel& channel) override;
  NotificationResult CancelAllNotifications() override;
  NotificationResult SendNotification(const LocalNotification& notification, const std::string& channelId) override;
  NotificationResult SendNotification(const LocalNotification& notification, const std::string& channelId,
                                      int id) override;
  bool HasPermission(const std::string& permission) const override;
  void RequestPermission(const std::string& permission, std::function<void(PermissionStatus)> done) override;

  void Tick(float realDeltaSeconds) override;

  std::vector<ScheduledNotification> Scheduled() const;  // by id
  std::vector<NotificationChannel> Channels() const;

 private:
  NotificationResult Store(const LocalNotification& notification, const std::string& channelId, int id);

  NotificationSettings settings_;
  SandboxDevice& device_;
  std::unique_ptr<EventScheduler> scheduler_;
  mutable std::mutex mutex_;
  mutable SqliteDb db_;
  bool ready_ = false;
};
