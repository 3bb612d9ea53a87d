/*
 * Replaces the pending notifications with one fresh repeating reminder. Start asks for the
 * permission, registers the channel, cancels what was scheduled before and then sends the new
 * reminder.
 */
#include "services/daily_notification.h"

#include "platform/sdk/sdk.h"
#include "services/services_clock.h"

bool DailyNotification::isOnceDone = false;

VT_REGISTER(DailyNotification)

void DailyNotification::Reflect(Reflector<DailyNotification>& r) {
  r.Field("channelID", &DailyNotification::channelID)
      .Field("channelName", &DailyNotification::channelName)
      .Field("NotificationID", &DailyNotification::NotificationID)
      .Field("Hours", &DailyNotification::Hours)
      .Field("MessageText", &DailyNotification::MessageText)
      .Field("productName", &DailyNotification::productName);
}

void DailyNotification::Start() {
  // The flag is static, so a second component or a reloaded scene in the same process schedules
  // nothing.
  if (isOnceDone) return;
  LocalNotificationService& notifications = Sdk::Notifications();
  notifications.RequestPermission(kPostNotificationsPermission, [](PermissionStatus) {});
  // Must come before the send: Android shows no notification whose channel is unknown.
  notifications.RegisterChannel({channelID, channelName, NotificationImportance::Default, "Generic notifications"});

  // Clears reminders left by earlier runs, which would otherwise pile up beside the new one.
  const NotificationResult cancelled = notifications.CancelAllNotifications();
  if (cancelled.ok()) Log::Info("Notification: Daily Notification Canceled.");
  else Log::Error("Notification: Exception in Scheduling..." + cancelled.error);

  LocalNotification reminder;
  reminder.title = productName;
  reminder.text = MessageText;
  // Counted from this start: 24 hours give 86400 seconds, so each new run pushes the first
  // reminder back.
  reminder.fireTime = ServicesClock::UtcNow() + Hours * 3600.0;
  reminder.repeatInterval = Hours * 3600.0f;
  const NotificationResult sent = notifications.SendNotification(reminder, channelID, NotificationID);
  if (sent.ok()) Log::Info("Notification: Scheduled Success.");
  else Log::Error("Notification: Exception in Creating..." + sent.error);
  isOnceDone = true;
}
