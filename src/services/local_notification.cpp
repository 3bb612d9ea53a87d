/*
 * Schedules one of the scene's title and content pairs as a daily notification when the pause
 * callback comes. Awake claims the shared instance, and any other instance returns from the
 * callback without scheduling. The entries arrive through Reflect, with FromValue converting them.
 */
#include "services/local_notification.h"

#include "platform/sdk/sdk.h"
#include "services/services_clock.h"


VT_REGISTER(LOcalNotification)

bool FieldTraits<NotificationEntry>::FromValue(const Value& v, NotificationEntry& out, std::string& error) {
  // Only an array of exactly two strings passes; otherwise out stays untouched and error holds the
  // expected shape.
  if (v.kind != Value::Kind::Array || v.items.size() != 2 || v.items[0].kind != Value::Kind::String ||
      v.items[1].kind != Value::Kind::String) {
    error = "expected [\"title\", \"content\"]";
    return false;
  }
  out = {v.items[0].s, v.items[1].s};
  return true;
}

void LOcalNotification::Reflect(Reflector<LOcalNotification>& r) {
  r.Field("Notifications", &LOcalNotification::Notifications);
}

void LOcalNotification::Awake() {
  instanceNotification.KeepFirst(this, Singleton<LOcalNotification>::Copy::ComponentDestroyed);
}

void LOcalNotification::OnApplicationPause(bool) {
  if (instanceNotification != this || Notifications.empty()) return;
  const NotificationEntry& entry = Notifications[Random::Range(0, static_cast<int>(Notifications.size()))];
  LocalNotificationService& notifications = Sdk::Notifications();
  // Cancelling first keeps earlier reminders from piling up beside the new one, which fires 86400
  // seconds from now and repeats at that interval.
  notifications.CancelAllNotifications();
  notifications.RegisterChannel({"channel_id", "Default Channel", NotificationImportance::High, "Generic notifications"});
  LocalNotification reminder;
  reminder.title = entry.title;
  reminder.text = entry.content;
  reminder.smallIcon = "icon_0";
  reminder.largeIcon = "icon_1";
  reminder.fireTime = ServicesClock::UtcNow() + 24 * 3600.0;
  reminder.repeatInterval = 24 * 3600.0f;
  notifications.SendNotification(reminder, "channel_id");
}
