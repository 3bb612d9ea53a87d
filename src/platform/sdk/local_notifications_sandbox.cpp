/*
 * Records notification channels, scheduled notifications and permission answers as rows in three
 * SQL tables. Both SendNotification overloads end in Store, which accepts a notification only on a
 * channel that RegisterChannel has already stored. Database work runs under mutex_ and its result
 * is returned at once. Only the answer to RequestPermission is delayed: it goes through scheduler_
 * and reaches the caller during a Tick.
 */
#include "platform/sdk/local_notifications_sandbox.h"

#include "platform/engine/log.h"
#include "platform/sdk/event_scheduler.h"
#include "platform/sdk/sandbox_device.h"
#include "platform/sdk/service_voice.h"

// The scheduler gets no worker, so it raises its callbacks on the thread that calls Tick, as the
// interface promises for permission answers.
LocalNotificationsSandbox::LocalNotificationsSandbox(const NotificationSettings& settings, SandboxDevice& device,
                                                     const std::string& databasePath)
    : settings_(settings), device_(device), scheduler_(std::make_unique<EventScheduler>(kName, nullptr)) {
  // IF NOT EXISTS keeps the rows already in the database. The primary keys matter too: the INSERT
  // OR REPLACE statements below rely on them to overwrite a row instead of adding a second one.
  ready_ = db_.Open(databasePath,
                    "CREATE TABLE IF NOT EXISTS channels (id TEXT PRIMARY KEY, name TEXT NOT NULL,"
                    " importance INTEGER NOT NULL, description TEXT NOT NULL);"
                    "CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY, channel TEXT NOT NULL,"
                    " title TEXT NOT NULL, text TEXT NOT NULL, small_icon TEXT NOT NULL, large_icon TEXT NOT NULL,"
                    " fire_time REAL NOT NULL, repeat_interval REAL NOT NULL);"
                    "CREATE TABLE IF NOT EXISTS permissions (name TEXT PRIMARY KEY, granted INTEGER NOT NULL);");
}

// Defined where EventScheduler is a complete type, which destroying the owned scheduler needs.
LocalNotificationsSandbox::~LocalNotificationsSandbox() = default;

// Registering an id again replaces its name, importance and description; notifications refer to
// the channel by id and are left alone.
NotificationResult LocalNotificationsSandbox::RegisterChannel(const NotificationChannel& channel) {
  if (channel.id.empty()) return {0, "a notification channel needs an identifier"};
  std::lock_guard lock(mutex_);
  // The importance is stored as its enum number, High as 4 for example, and Channels casts it
  // back. Reordering NotificationImportance would change the meaning of stored rows.
  if (!db_.Run("INSERT OR REPLACE INTO channels (id, name, importance, description) VALUES (?, ?, ?, ?)",
               {channel.id, channel.name, std::int64_t(channel.importance), channel.description}))
    return {0, "cannot store channel " + channel.id + " in " + db_.Path()};
  Say<LocalNotificationsSandbox>("channel registered: " + channel.id + " (" + channel.name + ")");
  return {};
}

// Channels and permissions stay. With the table empty, the next automatic id is 1 again.
NotificationResult LocalNotificationsSandbox::CancelAllNotifications() {
  std::lock_guard lock(mutex_);
  if (!db_.Run("DELETE FROM notifications")) return {0, "cannot clear the notifications in " + db_.Path()};
  Say<LocalNotificationsSandbox>("all notifications cancelled");
  return {};
}

NotificationResult LocalNotificationsSandbox::SendNotification(const LocalNotification& n, const std::string& channelId) {
  std::int64_t next = 1;
  {
    std::lock_guard lock(mutex_);
    // One above the highest id in use: with 3 and 7 stored the next is 8, and the gap is not
    // filled. MAX over an empty table is NULL, which COALESCE turns into 0, giving 1.
    db_.Run("SELECT COALESCE(MAX(id), 0) + 1 FROM notifications", {}, [&](const SqlRow& r) { next = SqliteDb::AsInt(r[0]); });
  }
  // The block above has ended its lock by now, as Store takes mutex_ itself.
  return Store(n, channelId, int(next));
}

NotificationResult LocalNotificationsSandbox::SendNotification(const LocalNotification& n, const std::string& channelId,
                                                               int id) {
  return Store(n, channelId, id);
}

// The checks come before the write, so a refused notification leaves the table unchanged,
// including a row already stored under the same id.
NotificationResult LocalNotificationsSandbox::Store(const LocalNotification& n, const std::string& channelId, int id) {
  std::lock_guard lock(mutex_);
  bool known = false;
  // Only the arrival of a row counts; the selected 1 is never read.
  db_.Run("SELECT 1 FROM channels WHERE id = ?", {channelId}, [&](const SqlRow&) { known = true; });
  // The system drops a notification posted on a channel it does not know.
  if (!known) return {0, "notification channel \"" + channelId + "\" is not registered"};
  // Zero is valid and means that the notification fires once.
  if (n.repeatInterval < 0) return {0, "the repeat interval must not be negative"};
  // A row with this id is replaced as a whole, its channel and repeat included.
  if (!db_.Run("INSERT OR REPLACE INTO notifications (id, channel, title, text, small_icon, large_icon, fire_time,"
               " repeat_interval) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {std::int64_t(id), channelId, n.title, n.text, n.smallIcon, n.largeIcon, n.fireTime,
                double(n.repeatInterval)}))
    return {0, "cannot store notification " + std::to_string(id) + " in " + db_.Path()};
  // The permission only changes the log line: without it the notification is still stored and the
  // call still succeeds.
  bool granted = false;
  db_.Run("SELECT granted FROM permissions WHERE name = ?", {std::string(kPostNotificationsPermission)},
          [&](const SqlRow& r) { granted = SqliteDb::AsInt(r[0]) != 0; });
  // The cast drops the fraction, so a notification due in 59.5 seconds is logged as 59. A fire
  // time in the past is accepted too and can show as a negative number.
  Say<LocalNotificationsSandbox>("notification " + std::to_string(id) + " scheduled on " + channelId + " in " +
      std::to_string(std::int64_t(n.fireTime - device_.WallNow())) + " s" +
      (n.repeatInterval > 0 ? ", repeating every " + std::to_string(std::int64_t(n.repeatInterval)) + " s" : "") +
      (granted ? "" : " (not shown while the post permission is not granted)"));
  return {id, ""};
}

// Reads the stored answer, not the settings: false until a request has been granted, while a grant
// kept in the database from an earlier run counts without asking again.
bool LocalNotificationsSandbox::HasPermission(const std::string& permission) const {
  std::lock_guard lock(mutex_);
  bool granted = false;
  db_.Run("SELECT granted FROM permissions WHERE name = ?", {permission},
          [&](const SqlRow& r) { granted = SqliteDb::AsInt(r[0]) != 0; });
  return granted;
}

void LocalNotificationsSandbox::RequestPermission(const std::string& permission,
                                                  std::function<void(PermissionStatus)> done) {
  const bool known = permission == kPostNotificationsPermission;
  if (!known) Log::Warning(std::string(kName) + ": unknown permission " + permission + " requested: denied");
  // Only the post permission can be granted, and only if the settings allow it; any other name is
  // denied and not stored.
  const bool granted = known && settings_.permissionGranted;
  {
    std::lock_guard lock(mutex_);
    // A denial is stored as 0 and so replaces an earlier grant. Writing before the answer is
    // queued lets HasPermission reflect it by the time `done` runs.
    if (known) db_.Run("INSERT OR REPLACE INTO permissions (name, granted) VALUES (?, ?)", {permission, std::int64_t(granted)});
  }
  Say<LocalNotificationsSandbox>("permission " + permission + (granted ? " granted" : " denied"));
  // Even with no delay the answer waits for the scheduler, so `done` never runs inside this call.
  // It runs without mutex_ held and may call this service again.
  scheduler_->After(0, CallbackThread::Main, [done, granted] {
    if (done) done(granted ? PermissionStatus::Granted : PermissionStatus::Denied);
  });
}

// Permission answers are all that waits on this clock; fire times are wall-clock values and are
// not compared here.
void LocalNotificationsSandbox::Tick(float dt) { scheduler_->Advance(dt); }

std::vector<ScheduledNotification> LocalNotificationsSandbox::Scheduled() const {
  std::vector<ScheduledNotification> out;
  std::lock_guard lock(mutex_);
  // The column order must match the indexes read below.
  db_.Run("SELECT id, channel, title, text, small_icon, large_icon, fire_time, repeat_interval FROM notifications"
          " ORDER BY id",
          {}, [&](const SqlRow& r) {
            ScheduledNotification s;
            s.id = int(SqliteDb::AsInt(r[0]));
            s.channelId = SqliteDb::AsText(r[1]);
            // Filled by position in the member order of LocalNotification, so moving a member
            // there means changing this list. The interval was widened to double for storage and
            // returns to the same float.
            s.notification = {SqliteDb::AsText(r[2]), SqliteDb::AsText(r[3]), SqliteDb::AsText(r[4]),
                              SqliteDb::AsText(r[5]), SqliteDb::AsDouble(r[6]), float(SqliteDb::AsDouble(r[7]))};
            out.push_back(s);
          });
  return out;
}

// Sorted by id, not by order of registration.
std::vector<NotificationChannel> LocalNotificationsSandbox::Channels() const {
  std::vector<NotificationChannel> out;
  std::lock_guard lock(mutex_);
  db_.Run("SELECT id, name, importance, description FROM channels ORDER BY id", {}, [&](const SqlRow& r) {
    out.push_back({SqliteDb::AsText(r[0]), SqliteDb::AsText(r[1]), NotificationImportance(SqliteDb::AsInt(r[2])),
                   SqliteDb::AsText(r[3])});
  });
  return out;
}
