/*
 * Feeds the store files it must refuse and checks that each is set aside byte for byte while a
 * new, empty store takes its place. A table of damages builds the bad files, one test runs them
 * all through the same steps, and a second test calls the move directly to check how a free name
 * is picked. The helpers write databases through SQLite itself or overwrite raw bytes, so the
 * damage ranges from plain garbage to a valid database with the wrong contents.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <random>

#include "platform/store/damaged_store.h"
#include "platform/store/store.h"
#include "store_test_support.h"

namespace {
namespace fs = std::filesystem;
using store_test::ReadBytes;
using store_test::StoreTest;
using store_test::WriteBytes;

// Runs the SQL on the file at path, creating it if needed, so it can also alter an existing store.
// It returns void because ASSERT_EQ needs that, and a failed assertion leaves only this helper,
// not the calling test.
void MakeDatabase(const std::string& path, const std::string& sql, bool keepLog = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Leaves the last writes in the -wal file, as a killed program would.
  if (keepLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Counts a moved database once: its -wal, -shm and -journal companions share the prefix and are
// left out.
std::vector<fs::path> MovedFiles(const fs::path& folder) {
  std::vector<fs::path> moved;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.starts_with("prefs.db.damaged-") && !companion) moved.push_back(entry.path());
  }
  return moved;
}

// A store of many pages, closed cleanly so that everything is in the main file.
void MakeLargeStore(const std::string& path) {
  // The 300 texts of 200 characters come to 60,000 bytes, more than fourteen pages of 4096, which
  // leaves room to cut or overwrite pages. XP is there so that a test can tell whether old values
  // leaked through.
  KeyValueStore store(path);
  store.SetInt("XP", 100);
  for (int i = 0; i < 300; ++i) {
    std::string key = "k";
    key += std::to_string(i);
    store.SetString(key, std::string(200, 'a' + i % 26));
  }
}

struct Damage {
  const char* name;
  std::function<void(const std::string& path)> make;
};

const std::vector<Damage> kDamages = {
    {"random bytes, with a stale log beside them",
     [](const std::string& path) {
       // A fixed seed gives the same bytes on every run, so a failure can be repeated.
       std::mt19937 random(7);
       std::string bytes(4096, '\0');
       for (char& byte : bytes) byte = static_cast<char>(random());
       WriteBytes(path, bytes);
       WriteBytes(path + "-wal", "not a log either");
     }},
    {"too short to be a database", [](const std::string& path) { WriteBytes(path, "hello"); }},
    {"another program's database",
     [](const std::string& path) {
       MakeDatabase(path, "CREATE TABLE players(name TEXT); INSERT INTO players VALUES('XP');");
     }},
    {"another program's database, its last writes still in the log",
     [](const std::string& path) {
       // With automatic checkpoints off and none on close, the table and its row stay in the -wal
       // file. Moving the main file alone would lose them.
       MakeDatabase(path,
                    "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                    "CREATE TABLE players(name TEXT); INSERT INTO players VALUES('XP');",
                    true);
     }},
    {"a table of the same name in another program's file",
     [](const std::string& path) {
       // The table and its XP row look like a store's own; the application id is what marks the
       // file as another program's.
       MakeDatabase(path,
                    "PRAGMA application_id=1234; CREATE TABLE entries(key TEXT PRIMARY KEY, type INTEGER, value);"
                    "INSERT INTO entries VALUES('XP', 1, 100);");
     }},
    {"a table of entries of another shape",
     [](const std::string& path) { MakeDatabase(path, "CREATE TABLE entries(id INTEGER PRIMARY KEY, data BLOB);"); }},
    {"a store cut short",
     [](const std::string& path) {
       MakeLargeStore(path);
       fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"a store whose index no longer matches its rows (the quick check passes it)",
     [](const std::string& path) {
       MakeLargeStore(path);
       // The index was built on type, but its stored definition is rewritten to say value, so its
       // entries disagree with what SQLite now expects of them.
       MakeDatabase(path,
                    "CREATE INDEX by_type ON entries(type); PRAGMA writable_schema=ON;"
                    "UPDATE sqlite_master SET sql='CREATE INDEX by_type ON entries(value)' WHERE name='by_type';");
     }},
    {"a store with a page overwritten",
     [](const std::string& path) {
       MakeLargeStore(path);
       std::string bytes = ReadBytes(path);
       ASSERT_GT(bytes.size(), 8u * 4096);
       // Overwrites 64 bytes from offset 24584, which is 8 bytes into the seventh 4096-byte page.
       // The size check above keeps this inside the file.
       bytes.replace(6 * 4096 + 8, 64, std::string(64, '\xff'));
       WriteBytes(path, bytes);
     }},
};

using DamagedStoreTest = StoreTest;

TEST_F(DamagedStoreTest, IsMovedAsideUntouchedAndTheStoreStartsEmpty) {
  int index = 0;
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    // A folder per case keeps the count of moved files from including those of earlier cases.
    fs::path folder = dir_ / std::to_string(index++);
    fs::create_directories(folder);
    std::string path = (folder / "prefs.db").string();
    damage.make(path);
    // Taken before the store opens, since opening is what moves the files. A log is compared only
    // where the damage made one.
    std::map<std::string, std::string> before;  // suffix -> bytes
    for (const char* suffix : {"", "-wal"})
      if (fs::exists(path + suffix)) before[suffix] = ReadBytes(path + suffix);
    Log::ClearLines();

    {
      // Several damages hold an XP value, so its absence shows that nothing was carried over. The
      // scope closes the store, which puts the new value on disk before the files are checked.
      KeyValueStore store(path);
      EXPECT_FALSE(store.HasKey("XP"));
      store.SetInt("fresh", 1);
    }

    std::vector<fs::path> moved = MovedFiles(folder);
    ASSERT_EQ(moved.size(), 1u);
    for (const auto& [suffix, bytes] : before) EXPECT_EQ(ReadBytes(moved[0].string() + suffix), bytes) << suffix;
    EXPECT_EQ(LogLinesWith("\"" + path + "\" is damaged"), 1);
    EXPECT_EQ(LogLinesWith("moved it to \"" + moved[0].string() + "\""), 1);

    // Opening again must find a healthy store: the value is there and no second file was moved.
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    EXPECT_EQ(MovedFiles(folder).size(), 1u);
  }
}

TEST_F(DamagedStoreTest, TheMovedFileNeverReplacesAnother) {
  fs::create_directories(dir_);
  std::string path = (dir_ / "prefs.db").string();
  std::string base = path + ".damaged-20261222-203000";
  WriteBytes(path, "damaged");
  WriteBytes(path + "-wal", "damaged log");
  WriteBytes(base, "older");
  WriteBytes(base + "-2-shm", "older companion");  // a companion's name taken is enough to skip a name

  std::string reason;
  // The time stamp is passed in, so the names are known: the plain one is taken, -2 is blocked by
  // its -shm companion, and -3 is free.
  std::optional<std::string> moved = MoveDamagedStore(path, "20261222-203000", reason);
  ASSERT_TRUE(moved) << reason;
  EXPECT_EQ(*moved, base + "-3");
  EXPECT_EQ(ReadBytes(*moved), "damaged");
  EXPECT_EQ(ReadBytes(*moved + "-wal"), "damaged log");
  EXPECT_EQ(ReadBytes(base), "older");
  EXPECT_EQ(ReadBytes(base + "-2-shm"), "older companion");
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(path + "-wal"));

  // The file is already gone, so the move fails and the reason names the path.
  EXPECT_FALSE(MoveDamagedStore(path, "20261222-203000", reason));
  EXPECT_NE(reason.find(path), std::string::npos);
}

}  // namespace
