#pragma once
// The operating system's local notifications: channels, scheduled reminders
// with an optional repeat, cancel-all, and the runtime permission to post.
#include <functional>
#include <string>
#include <vector>

inline constexpr const char* kPostNotificationsPermission = "android.permission.POST_NOTIFICATIONS";

enum class NotificationImportance { None, Min, Low, Default, High };

struct NotificationChannel {
  std::string id;
  std::string name;
  NotificationImportance importance = NotificationImportance::Default;
  std::string description;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  double fireTime = 0;        // wall clock, seconds since the Unix epoch
  float repeatInterval = 0;   // seconds between repeats; 0 fires once
};

struct ScheduledNotification {
  int id = 0;
  std::string channelId;
  LocalNotification notification;
};

// What a call did; `error` names the problem when it failed.
struct NotificationResult {
  int id = 0;
  std::string error;
  bool ok() const { return error.empty(); }
};

enum class PermissionStatus { Granted, Denied };

class LocalNotificationService {
 public:
  virtual ~LocalNotificationService() = default;

  virtual NotificationResult RegisterChannel(const NotificationChannel& channel) = 0;
  virtual NotificationResult CancelAllNotifications() = 0;
  // Schedules with a new identifier, which the result carries.
  virtual NotificationResult SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
  // Schedules under `id`, replacing a pending notification with the same id.
  virtual NotificationResult SendNotification(const LocalNotification& notification, const std::string& channelId,
                                              int id) = 0;

  virtual bool HasPermission(const std::string& permission) const = 0;
  // Asks the user; the answer arrives on the main thread.
  virtual void RequestPermission(const std::string& permission, std::function<void(PermissionStatus)> done) = 0;
};
