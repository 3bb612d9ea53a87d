/*
 * Checks that channels, pending notifications and the answer to the permission request are kept by
 * the notifications sandbox. A channel has to be registered before a notification can be sent to
 * it, and a notification's id decides whether it is added or replaces a pending one. The
 * persistence tests close one sandbox and open another on the same file, so the second can know
 * only what was stored. The permission answer arrives on a later Tick and not during the request.
 */
#include "platform/sdk/local_notifications_sandbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sdk/sandbox_device.h"
#include "sdk_test_support.h"

namespace {
// The time of firing is the one value that varies in number here, and the repeat interval is one
// day: 24 * 3600 = 86400 seconds.
LocalNotification Reminder(const std::string& title, double at) {
  return {title, "Come back, surgeon!", "icon_0", "icon_1", at, 24 * 3600.0f};
}

TEST(LocalNotificationsSandbox, ScheduledNotificationsSurviveARestartUntilCancelled) {
  ScratchDir dir;
  FakeClock clock;
  SandboxDevice device(true, clock.Fn());
  int explicitId, autoId;
  {
    // This sandbox is destroyed at the end of the block, so the one opened below starts from the
    // file.
    LocalNotificationsSandbox notes({}, device, dir.File("notifications.db"));
    ASSERT_TRUE(notes.RegisterChannel({"channel_id", "Default Channel", NotificationImportance::High, "Generic"}).ok());
    const NotificationResult a = notes.SendNotification(Reminder("Daily", clock.now + 3600), "channel_id", 1234);
    // No id is given, so the sandbox picks one. It must differ from the explicit 1234, or the
    // second notification would replace the first.
    const NotificationResult b = notes.SendNotification(Reminder("Other", clock.now + 86400), "channel_id");
    ASSERT_TRUE(a.ok() && b.ok());
    explicitId = a.id;
    autoId = b.id;
  }
  EXPECT_EQ(explicitId, 1234);
  EXPECT_NE(autoId, 1234);

  LocalNotificationsSandbox notes({}, device, dir.File("notifications.db"));
  std::vector<ScheduledNotification> pending = notes.Scheduled();
  ASSERT_EQ(pending.size(), 2u);
  // The order of pending notifications is not relied on, so the entry is picked by id. The
  // reference points into the local vector, which has to stay alive and unchanged.
  const ScheduledNotification& daily = pending[0].id == 1234 ? pending[0] : pending[1];
  EXPECT_EQ(daily.channelId, "channel_id");
  EXPECT_EQ(daily.notification.title, "Daily");
  EXPECT_EQ(daily.notification.smallIcon, "icon_0");
  EXPECT_EQ(daily.notification.largeIcon, "icon_1");
  // The clock has not moved since scheduling, so the same sum gives the stored time.
  EXPECT_DOUBLE_EQ(daily.notification.fireTime, clock.now + 3600);
  EXPECT_FLOAT_EQ(daily.notification.repeatInterval, 24 * 3600.0f);
  EXPECT_EQ(notes.Channels().at(0).importance, NotificationImportance::High) << "channels persist too";

  ASSERT_TRUE(notes.CancelAllNotifications().ok());
  EXPECT_TRUE(notes.Scheduled().empty());
}

TEST(LocalNotificationsSandbox, AnExplicitIdReplacesThePendingOneAndAnUnknownChannelIsRefused) {
  SandboxDevice device(true);
  LocalNotificationsSandbox notes({}, device, "");
  notes.RegisterChannel({"DailyNotification", "DailyNotificationCH", NotificationImportance::Default, "Generic"});
  notes.SendNotification(Reminder("first", 10), "DailyNotification", 7);
  // Reusing id 7 leaves one pending notification, the later one, instead of two.
  notes.SendNotification(Reminder("second", 20), "DailyNotification", 7);
  ASSERT_EQ(notes.Scheduled().size(), 1u);
  EXPECT_EQ(notes.Scheduled()[0].notification.title, "second");

  const NotificationResult refused = notes.SendNotification(Reminder("lost", 30), "nowhere");
  EXPECT_FALSE(refused.ok());
  EXPECT_THAT(refused.error, ::testing::HasSubstr("nowhere"));
  // The refused call leaves the pending list as it was: still the one entry with id 7.
  EXPECT_EQ(notes.Scheduled().size(), 1u);
}

TEST(LocalNotificationsSandbox, ThePostPermissionFollowsTheSettingsAndIsRemembered) {
  ScratchDir dir;
  SandboxDevice device(true);
  for (bool grant : {true, false}) {
    NotificationSettings settings;
    settings.permissionGranted = grant;
    // Each pass gets its own file, otherwise the grant of the first would be remembered in the
    // second.
    const std::string db = dir.File(grant ? "granted.db" : "denied.db");
    {
      LocalNotificationsSandbox notes(settings, device, db);
      EXPECT_FALSE(notes.HasPermission(kPostNotificationsPermission)) << "not granted before it is asked";
      std::optional<PermissionStatus> answer;
      notes.RequestPermission(kPostNotificationsPermission, [&](PermissionStatus s) { answer = s; });
      // The answer is queued by the request and handed over here. Comparing the optional with a
      // status also fails if nothing arrived.
      notes.Tick(kFrame);
      EXPECT_EQ(answer, grant ? PermissionStatus::Granted : PermissionStatus::Denied);
    }
    LocalNotificationsSandbox again(settings, device, db);
    // Nothing has been asked on this instance, yet the granted pass answers true, whereas the
    // first instance with the same settings answered false before asking. The difference comes
    // from the stored answer.
    EXPECT_EQ(again.HasPermission(kPostNotificationsPermission), grant);
  }
}
}  // namespace
