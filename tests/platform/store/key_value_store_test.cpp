#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>

#include "platform/store/store.h"
#include "store_test_support.h"

namespace {
using store_test::StoreTest;

// Runs `body` in a child process that then dies without running destructors,
// as a killed game would: whatever the store has not committed is gone.
void RunAndDie(const std::function<void()>& body) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

std::string JournalMode(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  std::string mode;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return mode;
}

using KeyValueStoreTest = StoreTest;

TEST_F(KeyValueStoreTest, ValuesRoundTripThroughTheFile) {
  const std::vector<std::pair<std::string, int32_t>> ints = {
      {"XP", 100}, {"zero", 0}, {"negative", -42}, {"max", INT32_MAX}, {"min", INT32_MIN}};
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"FirstLaunchDate", "2026-12-22"},
      {"empty", ""},
      {"unicode", "c\xc5\x93ur \xe2\x9d\xa4"},
      {std::string("nul\0key", 7), std::string("a\0b", 3)},
      {"it's \"quoted\"", "'); DROP TABLE entries; --"},
      {"long", std::string(100000, 'x')},
  };
  {
    KeyValueStore store(path_);
    for (const auto& [key, value] : ints) store.SetInt(key, value);
    for (const auto& [key, value] : strings) store.SetString(key, value);
    // Reads see the writes before anything is committed.
    EXPECT_EQ(store.GetInt("XP"), 100);
    EXPECT_EQ(store.GetString("long").size(), 100000u);
    store.CommitFrame();
    store.SetInt("XP", 110);  // committed by the destructor
  }
  EXPECT_EQ(JournalMode(path_), "wal");
  KeyValueStore store(path_);
  EXPECT_EQ(store.GetInt("XP"), 110);
  for (const auto& [key, value] : ints) {
    if (key == "XP") continue;
    EXPECT_EQ(store.GetInt(key, 7), value) << key;
  }
  for (const auto& [key, value] : strings) EXPECT_EQ(store.GetString(key, "fallback"), value) << key;
  EXPECT_EQ(store.Path(), path_);
  EXPECT_EQ(LogLinesWith("Store:"), 0);
}

TEST_F(KeyValueStoreTest, AbsentKeysReadAsTheFallback) {
  KeyValueStore store(path_);
  EXPECT_FALSE(store.HasKey("keysound"));
  EXPECT_EQ(store.GetInt("keysound"), 0);
  EXPECT_EQ(store.GetInt("keysound", 7), 7);
  EXPECT_EQ(store.GetString("FirstLaunchDate"), "");
  EXPECT_EQ(store.GetString("FirstLaunchDate", "none"), "none");
}

TEST_F(KeyValueStoreTest, IntsAndStringsAreKeptApart) {
  {
    KeyValueStore store(path_);
    store.SetInt("number", 5);
    store.SetString("text", "5");
    EXPECT_TRUE(store.HasKey("number"));
    EXPECT_TRUE(store.HasKey("text"));
    EXPECT_EQ(store.GetString("number", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("text", -1), -1);
    store.CommitFrame();
    // A key can change type; the old value of the other type is gone.
    store.SetString("number", "now text");
    store.SetInt("text", 9);
  }
  KeyValueStore store(path_);
  EXPECT_EQ(store.GetInt("number", -1), -1);
  EXPECT_EQ(store.GetString("number"), "now text");
  EXPECT_EQ(store.GetInt("text"), 9);
  EXPECT_EQ(store.GetString("text", "fallback"), "fallback");
}

TEST_F(KeyValueStoreTest, DeletesReachTheFile) {
  {
    KeyValueStore store(path_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "three");
    store.CommitFrame();
    store.DeleteKey("a");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
  }
  {
    KeyValueStore store(path_);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    // Deleting everything and writing again in one frame keeps only the new write.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    store.SetInt("after", 1);
    store.CommitFrame();
  }
  {
    KeyValueStore store(path_);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 1);
    // A key written and deleted within one frame never reaches the file.
    store.SetInt("brief", 1);
    store.DeleteKey("brief");
  }
  KeyValueStore store(path_);
  EXPECT_FALSE(store.HasKey("brief"));
  EXPECT_EQ(store.GetInt("after"), 1);
}

TEST_F(KeyValueStoreTest, AKilledProcessKeepsCommittedFramesOnly) {
  RunAndDie([&] {
    // Never destroyed: the process dies with these writes in hand.
    KeyValueStore& store = *new KeyValueStore(path_);
    store.SetInt("committed", 1);
    store.CommitFrame();
    store.SetString("FirstLaunchDate", "2026-12-22");
    store.Save();
    store.SetInt("committed", 2);
    store.SetInt("uncommitted", 3);
    store.DeleteKey("FirstLaunchDate");
  });
  KeyValueStore store(path_);
  EXPECT_EQ(store.GetInt("committed"), 1);
  EXPECT_EQ(store.GetString("FirstLaunchDate"), "2026-12-22");
  EXPECT_FALSE(store.HasKey("uncommitted"));
}

// Where files cannot hold a write-ahead log (no shared memory), a new store
// falls back to a rollback journal on disk, never to one in memory only.
TEST_F(KeyValueStoreTest, ANewStoreThatCannotUseTheLogKeepsItsJournalOnDisk) {
  struct NoSharedMemory {
    sqlite3_vfs* normal = sqlite3_vfs_find(nullptr);
    NoSharedMemory() { sqlite3_vfs_register(sqlite3_vfs_find("unix-dotfile"), 1); }
    ~NoSharedMemory() { sqlite3_vfs_register(normal, 1); }
  } device;
  {
    KeyValueStore store(path_);
    store.SetInt("XP", 100);
    store.CommitFrame();
  }
  EXPECT_EQ(LogLinesWith("using journal mode \"delete\""), 1);
  KeyValueStore store(path_);
  EXPECT_EQ(store.GetInt("XP"), 100);
}

TEST_F(KeyValueStoreTest, ACommitThatFailsIsReportedOnceAndRetriedNextFrame) {
  KeyValueStore store(path_);
  store.SetInt("XP", 100);
  store.CommitFrame();

  // Another connection holds the write lock, so the store's commits fail.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("XP", 110);
  store.CommitFrame();
  store.SetString("FirstLaunchDate", "2026-12-22");
  store.CommitFrame();
  EXPECT_EQ(store.GetInt("XP"), 110);
  EXPECT_EQ(LogLinesWith("cannot save to \"" + path_ + "\""), 1);

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store.CommitFrame();
  EXPECT_EQ(LogLinesWith("works again"), 1);

  // A second reader of the file sees the retried frame: it is on disk.
  KeyValueStore reopened(path_);
  EXPECT_EQ(reopened.GetInt("XP"), 110);
  EXPECT_EQ(reopened.GetString("FirstLaunchDate"), "2026-12-22");
}

TEST_F(KeyValueStoreTest, WorksInMemoryWhenNoFileCanBeMade) {
  // The folder of the store is taken by a plain file.
  std::filesystem::create_directories(dir_);
  store_test::WriteBytes(dir_ / "data", "a file, not a folder");
  KeyValueStore store(path_);
  store.SetInt("XP", 100);
  store.CommitFrame();
  EXPECT_EQ(store.GetInt("XP"), 100);
  EXPECT_EQ(LogLinesWith("cannot use \"" + path_ + "\""), 1);
  EXPECT_EQ(LogLinesWith("cannot save"), 0);
  EXPECT_EQ(store_test::ReadBytes(dir_ / "data"), "a file, not a folder");
}

}  // namespace
