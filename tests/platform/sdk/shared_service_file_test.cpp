// The analytics and the remote values keep their tables in one file. Whichever
// service closes first, the other keeps writing to it, and everything both
// wrote is there at the next launch.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <thread>

#include "platform/sdk/analytics_sandbox.h"
#include "platform/sdk/remote_config_sandbox.h"
#include "platform/sdk/sandbox_device.h"
#include "platform/sdk/sqlite_db.h"
#include "sdk_test_support.h"

namespace {
RemoteConfigSettings ServingTimer(int timer) {
  RemoteConfigSettings s;
  s.values = {{"SDK_adTimerInter", timer}};
  return s;
}

void FetchThenActivate(RemoteConfigSandbox& remote) {
  remote.Fetch(0, [&](const RemoteFetchResult&) { remote.Activate({}); });
  RunFor(remote, 1);
}

TEST(SharedServiceFile, EitherServiceMayCloseFirstAndBothKeepWhatTheyWrote) {
  for (const bool remoteClosesFirst : {true, false}) {
    SCOPED_TRACE(remoteClosesFirst ? "remote values close first" : "analytics closes first");
    ScratchDir dir;
    FakeClock clock;
    SandboxDevice device(true, clock.Fn());
    const std::string path = dir.File("analytics.db");
    {
      auto analytics = std::make_unique<AnalyticsSandbox>(AnalyticsSettings{}, device, path);
      auto remote = std::make_unique<RemoteConfigSandbox>(ServingTimer(30), device, path);
      analytics->LogEvent("level_start");
      if (remoteClosesFirst) {
        FetchThenActivate(*remote);
        remote.reset();
        analytics->LogEvent("level_end");
      } else {
        analytics->LogEvent("level_end");
        analytics.reset();
        FetchThenActivate(*remote);
      }
    }
    AnalyticsSandbox analytics({}, device, path);
    RemoteConfigSandbox remote(ServingTimer(60), device, path);
    std::vector<std::string> names;
    for (const AnalyticsEvent& e : analytics.StoredEvents()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"level_start", "level_end"}));
    EXPECT_EQ(remote.GetValue("SDK_adTimerInter").LongValue(), 30);
    EXPECT_GT(analytics.RunId(), 1) << "the first launch's run was stored";
  }
}

// Another thread's statement never lands inside a transaction: it waits, and
// the transaction's last insert id stays its own.
TEST(SharedServiceFileRace, ATransactionKeepsOtherThreadsOutUntilItEnds) {
  ScratchDir dir;
  SqliteDb first, second;
  ASSERT_TRUE(first.Open(dir.File("shared.db"), "CREATE TABLE IF NOT EXISTS t (id INTEGER PRIMARY KEY, who TEXT);"));
  ASSERT_TRUE(second.Open(dir.File("shared.db")));
  std::thread other;
  std::int64_t mine = 0;
  EXPECT_FALSE(first.Transaction([&] {
    first.Run("INSERT INTO t (who) VALUES ('first')");
    other = std::thread([&] { second.Run("INSERT INTO t (who) VALUES ('second')"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    mine = first.LastInsertId();
    return false;  // rolled back: the other thread's row must not go with it
  }));
  other.join();
  std::vector<std::string> rows;
  second.Run("SELECT who FROM t ORDER BY id", {}, [&](const SqlRow& r) { rows.push_back(SqliteDb::AsText(r[0])); });
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(rows, (std::vector<std::string>{"second"}));
}

// On a device whose files cannot hold a write-ahead log, a new service file
// still gets a rollback journal on disk for every write, so a killed game
// cannot leave it half written.
TEST(SharedServiceFile, ANewFileThatCannotUseTheLogKeepsARollbackJournalOnDisk) {
  // Files opened without shared memory, so without a log.
  struct NoSharedMemory {
    sqlite3_vfs* normal = sqlite3_vfs_find(nullptr);
    NoSharedMemory() { sqlite3_vfs_register(sqlite3_vfs_find("unix-dotfile"), 1); }
    ~NoSharedMemory() { sqlite3_vfs_register(normal, 1); }
  } device;
  ScratchDir dir;
  const std::string path = dir.File("notifications.db");
  SqliteDb db;
  ASSERT_TRUE(db.Open(path, "CREATE TABLE IF NOT EXISTS t (x);"));
  bool journalOnDisk = false;
  EXPECT_TRUE(db.Transaction([&] {
    db.Run("INSERT INTO t VALUES (1)");
    journalOnDisk = std::filesystem::exists(path + "-journal");
    return true;
  }));
  EXPECT_TRUE(journalOnDisk);
}
}  // namespace
