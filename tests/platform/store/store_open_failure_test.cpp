// A store file that cannot be opened is not a damaged one: it stays where it is,
// the game plays on from memory with what it could read and says why, and the
// next launch that can open the file finds the progress.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/store/store.h"
#include "store_test_support.h"

namespace {
namespace fs = std::filesystem;
using store_test::ReadBytes;
using store_test::StoreTest;
using store_test::WriteBytes;

constexpr uid_t kOtherUser = 65534;

// The files in `folder`, leaving out the empty -wal and -shm that a reading
// connection may make.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    if (name.ends_with("-shm") || (name.ends_with("-wal") && fs::file_size(entry.path()) == 0)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// What a launch under a restriction saw, reported back by the child process.
struct Seen {
  bool skipped = false;
  int levels = -1;
  int lines = 0;  // log lines naming the store file
  std::string line;
};

// Opens the store in a child process under `restrict`, as a launch on a hostile
// device would, and writes there (the child's writes may go to memory only).
Seen LaunchRestricted(const std::string& path, const std::function<bool()>& restrict) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string report = "skip";
    if (restrict()) {
      Log::ClearLines();
      int levels;
      {
        KeyValueStore store(path);
        levels = store.GetInt("LevelsUnlocked", -1);
        store.SetInt("LevelsUnlocked", 9);
        store.CommitFrame();
        store.SetInt("XP", 500);
      }
      std::string first;
      int lines = 0;
      for (const std::string& line : Log::Lines()) {
        if (line.find("\"" + path + "\"") == std::string::npos) continue;
        if (lines++ == 0) first = line;
      }
      report = std::to_string(levels) + "\n" + std::to_string(lines) + "\n" + first;
    }
    if (write(fds[1], report.data(), report.size()) < 0) _exit(3);
    _exit(0);
  }
  close(fds[1]);
  std::string report;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fds[0], buffer, sizeof buffer)) > 0) report.append(buffer, got);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  Seen seen;
  if (report == "skip") {
    seen.skipped = true;
    return seen;
  }
  size_t first = report.find('\n'), second = report.find('\n', first + 1);
  seen.levels = std::stoi(report.substr(0, first));
  seen.lines = std::stoi(report.substr(first + 1, second - first - 1));
  seen.line = report.substr(second + 1);
  return seen;
}

bool BecomeOtherUser() { return setgid(kOtherUser) == 0 && setuid(kOtherUser) == 0; }

struct OpenFailure {
  const char* name;
  std::function<void(const fs::path& folder, const std::string& path)> prepare;  // as root, in the parent
  std::function<bool()> restrict;                                                 // in the child
  const char* cause;
  int levelsRead;  // what the launch can still read: 7, or -1 when nothing
};

const std::vector<OpenFailure> kOpenFailures = {
    {"no file descriptors left", [](const fs::path&, const std::string&) {},
     [] {
       int next = dup(0);
       close(next);
       rlimit limit{static_cast<rlim_t>(next), static_cast<rlim_t>(next)};
       return setrlimit(RLIMIT_NOFILE, &limit) == 0;
     },
     "no file descriptors left", -1},
    {"a file owned by another user",
     [](const fs::path& folder, const std::string& path) {
       chmod(folder.c_str(), 0777);
       chmod(path.c_str(), 0644);
     },
     BecomeOtherUser, "owned by another user", 7},
    {"a read-only data folder",
     [](const fs::path& folder, const std::string& path) {
       ASSERT_EQ(chown(path.c_str(), kOtherUser, kOtherUser), 0);
       chmod(folder.c_str(), 0555);
     },
     BecomeOtherUser, "the folder is read-only", 7},
    {"a full disk",
     [](const fs::path&, const std::string&) {},
     [] {
       signal(SIGXFSZ, SIG_IGN);
       rlimit limit{0, 0};
       return setrlimit(RLIMIT_FSIZE, &limit) == 0;
     },
     "the disk is full", 7},
};

using StoreOpenFailureTest = StoreTest;

TEST_F(StoreOpenFailureTest, LeavesTheFileAloneAndSaysWhy) {
  int index = 0;
  for (const OpenFailure& failure : kOpenFailures) {
    SCOPED_TRACE(failure.name);
    fs::path folder = dir_ / std::to_string(index++);
    fs::create_directories(folder);
    chmod(dir_.c_str(), 0755);
    std::string path = (folder / "prefs.db").string();
    { KeyValueStore(path).SetInt("LevelsUnlocked", 7); }
    failure.prepare(folder, path);
    std::vector<std::string> filesBefore = FilesIn(folder);
    std::string bytesBefore = ReadBytes(path);

    Seen seen = LaunchRestricted(path, failure.restrict);
    chmod(folder.c_str(), 0755);
    if (seen.skipped) {
      ADD_FAILURE() << "the restriction could not be set up";
      continue;
    }
    EXPECT_EQ(seen.levels, failure.levelsRead);
    EXPECT_EQ(seen.lines, 1) << seen.line;
    EXPECT_NE(seen.line.find("cannot use \"" + path + "\": " + failure.cause), std::string::npos) << seen.line;

    // Nothing was moved or changed, and the next launch finds the progress.
    EXPECT_EQ(FilesIn(folder), filesBefore);
    EXPECT_EQ(ReadBytes(path), bytesBefore);
    Log::ClearLines();
    KeyValueStore next(path);
    EXPECT_EQ(next.GetInt("LevelsUnlocked"), 7);
    EXPECT_EQ(LogLinesWith("Store:"), 0);
  }
}

TEST_F(StoreOpenFailureTest, WritesDuringAFullDiskArePendingAndSavedOnceThereIsRoom) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    KeyValueStore store(path_);
    store.SetInt("LevelsUnlocked", 3);
    store.CommitFrame();
    // The disk fills: not one more byte may be written.
    rlimit full{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full);
    store.SetInt("LevelsUnlocked", 4);
    store.SetString("text", std::string(20000, 'x'));  // more than the log file's free pages
    store.CommitFrame();
    store.CommitFrame();
    rlimit room{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &room);
    store.CommitFrame();
    const int failed = LogLinesWith("cannot save to \"" + path_ + "\"");
    const int recovered = LogLinesWith("saving to \"" + path_ + "\" works again");
    _exit(failed == 1 && recovered == 1 ? 0 : 10 + failed * 3 + recovered);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit " << WEXITSTATUS(status);
  KeyValueStore next(path_);
  EXPECT_EQ(next.GetInt("LevelsUnlocked"), 4);
  EXPECT_EQ(next.GetString("text").size(), 20000u);
}

// A store killed mid-play keeps its last frames in its -wal. Returns that log's bytes.
std::string KilledStoreLog(const std::string& path, int levels) {
  pid_t pid = fork();
  if (pid == 0) {
    KeyValueStore& store = *new KeyValueStore(path);
    store.SetInt("LevelsUnlocked", levels);
    store.CommitFrame();
    _exit(0);
  }
  waitpid(pid, nullptr, 0);
  return ReadBytes(path + "-wal");
}

TEST_F(StoreOpenFailureTest, ALogOfAnotherFileGoesAsideAloneAndTheStoreIsKept) {
  struct Case {
    const char* name;
    std::function<std::string(const fs::path& scratch)> foreignLog;
  };
  const std::vector<Case> cases = {
      {"another store's log",
       [](const fs::path& scratch) { return KilledStoreLog((scratch / "other.db").string(), 1); }},
      {"another program's log",
       [](const fs::path& scratch) {
         sqlite3* db = nullptr;
         std::string other = (scratch / "other.db").string();
         sqlite3_open(other.c_str(), &db);
         sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
         sqlite3_exec(db,
                      "PRAGMA journal_mode=WAL; CREATE TABLE players(name TEXT);"
                      "INSERT INTO players VALUES('XP');",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
         return ReadBytes(other + "-wal");
       }},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path folder = dir_ / std::to_string(index++);
    fs::path scratch = folder / "scratch";
    fs::create_directories(scratch);
    std::string path = (folder / "prefs.db").string();
    { KeyValueStore(path).SetInt("LevelsUnlocked", 7); }
    std::string foreign = c.foreignLog(scratch);
    ASSERT_FALSE(foreign.empty());
    WriteBytes(path + "-wal", foreign);
    Log::ClearLines();

    {
      KeyValueStore store(path);
      EXPECT_EQ(store.GetInt("LevelsUnlocked"), 7);
      EXPECT_EQ(LogLinesWith("\"" + path + "-wal\" does not belong to \"" + path + "\""), 1);
      EXPECT_EQ(LogLinesWith("is damaged"), 0);
    }
    std::vector<std::string> names = FilesIn(folder);
    auto moved = std::find_if(names.begin(), names.end(),
                              [](const std::string& n) { return n.starts_with("prefs.db-wal.foreign-"); });
    ASSERT_NE(moved, names.end());
    EXPECT_EQ(ReadBytes(folder / *moved), foreign);
    KeyValueStore next(path);
    EXPECT_EQ(next.GetInt("LevelsUnlocked"), 7);
  }
}

}  // namespace
