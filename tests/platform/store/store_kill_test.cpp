// The store against a game killed at any moment: SIGKILL lands mid-frame, mid-
// commit or mid-open, and the file must always open cleanly with every frame
// the game saw committed.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/store/store.h"
#include "store_test_support.h"

namespace {
using store_test::StoreTest;

constexpr int kKills = 500;
constexpr int kSlots = 50;

std::string SlotKey(int slot) {
  std::string key = "k";
  key += std::to_string(slot);
  return key;
}

// One game frame's writes: the frame number, a rotating slot and a text, all of
// which must agree after any kill because they are committed together.
void WriteFrame(KeyValueStore& store, int frame) {
  store.SetInt("frame", frame);
  store.SetInt(SlotKey(frame % kSlots), frame);
  store.SetString("text", "frame " + std::to_string(frame));
  store.CommitFrame();
}

[[noreturn]] void PlayUntilKilled(const std::string& path, int reportFd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a crashed test
  KeyValueStore store(path);
  int frame = store.GetInt("frame");
  for (int i = 0; i < 10'000'000; ++i) {
    WriteFrame(store, ++frame);
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) break;
  }
  _exit(1);
}

// Runs a game and kills it `delay` after it starts or, with `afterFirstFrame`,
// after it reports its first frame, so that the kill lands mid-play however
// slowly a loaded machine starts the child. Returns the last frame the game
// reported as committed, or `lastKnown` if it reported none.
int KillGame(const std::string& path, bool afterFirstFrame, std::chrono::microseconds delay, int lastKnown) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    PlayUntilKilled(path, fds[1]);
  }
  close(fds[1]);
  if (pid < 0) {  // never pass a failed fork's -1 on to kill()
    ADD_FAILURE() << "fork failed";
    close(fds[0]);
    return lastKnown;
  }
  int reported = lastKnown;
  int frame = 0;
  pollfd ready{fds[0], POLLIN, 0};
  if (afterFirstFrame && poll(&ready, 1, 10'000) == 1 && read(fds[0], &frame, sizeof frame) == sizeof frame)
    reported = frame;
  std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  while (read(fds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
  close(fds[0]);
  return reported;
}

std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* statement = nullptr;
  std::string result = "no answer";
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

using StoreKillTest = StoreTest;

TEST_F(StoreKillTest, EveryReportedFrameSurvivesAKill) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> delayUs(0, 3000);
  int reported = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    // One kill in eight may land while the game is still opening the store.
    bool afterFirstFrame = kill % 8 != 0;
    reported = KillGame(path_, afterFirstFrame, std::chrono::microseconds(delayUs(random)), reported);

    // Killed before it made the file: nothing was reported, nothing is lost.
    if (!std::filesystem::exists(path_)) {
      ASSERT_EQ(reported, 0);
      continue;
    }
    ASSERT_EQ(IntegrityCheck(path_), "ok");
    Log::ClearLines();
    KeyValueStore store(path_);
    ASSERT_EQ(LogLinesWith("Store:"), 0) << Log::Lines().front();
    int frame = store.GetInt("frame");
    // The frame after the last report may have committed just before the kill.
    ASSERT_GE(frame, reported);
    ASSERT_LE(frame, reported + 1);
    ASSERT_EQ(store.GetString("text"), frame > 0 ? "frame " + std::to_string(frame) : "");
    for (int slot = 0; slot < kSlots; ++slot) {
      int latest = frame - ((frame - slot) % kSlots + kSlots) % kSlots;  // last frame that wrote this slot
      if (latest >= 1)
        ASSERT_EQ(store.GetInt(SlotKey(slot), -1), latest) << "slot " << slot;
      else
        ASSERT_FALSE(store.HasKey(SlotKey(slot))) << "slot " << slot;
    }
    reported = frame;
  }
  RecordProperty("frames", reported);
}

}  // namespace
