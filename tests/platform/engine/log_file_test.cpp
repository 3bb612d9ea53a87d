// The log file: a new one each run with the last run's kept, a bound on its
// size, recovery after a full disk, and a bound on the lines kept in memory.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/log.h"

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // mkdtemp writes the chosen name into this array, so it must be writable.
    char pattern[] = "/tmp/ventricle-log-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "ventricle.log").string();
  }
  void TearDown() override {
    Log::OpenFile("");
    Log::ClearLines();
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::string path_;
};

TEST_F(LogFileTest, EachRunStartsANewFileAndKeepsThePreviousOne) {
  Log::OpenFile(path_);
  Log::Info("first run");
  Log::OpenFile(path_);
  Log::Info("second run");
  EXPECT_EQ(ReadAll(path_), "info: second run\n");
  EXPECT_EQ(ReadAll(path_ + ".1"), "info: first run\n");

  // Within a run the file stops at its bound and starts over, the full one kept.
  const std::string line(1000, 'x');
  // Each line takes 1007 bytes with "info: " and the newline, so 2000 of them are 2,014,000 bytes,
  // more than the 1,048,576 allowed: the file must start over at least once.
  for (int i = 0; i < 2000; ++i) Log::Info(line);
  EXPECT_LE(fs::file_size(path_), 1u << 20);
  EXPECT_LE(fs::file_size(path_ + ".1"), 1u << 20);
  EXPECT_GT(fs::file_size(path_ + ".1"), 1u << 19);
  EXPECT_FALSE(fs::exists(path_ + ".2"));
}

TEST_F(LogFileTest, LinesAfterAFullDiskStillReachTheFile) {
  // The size limit applies to a whole process, so a child takes it and the test process stays
  // unaffected.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Going over the limit would kill the process by default; with the signal ignored, the write
    // fails instead.
    signal(SIGXFSZ, SIG_IGN);
    Log::OpenFile(path_);
    Log::Info("before");
    // Only the soft limit drops to the current size, so the next byte fails; the unlimited hard
    // limit lets it be raised again below.
    rlimit full{static_cast<rlim_t>(fs::file_size(path_)), RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full);
    Log::Error("lost to the full disk");
    rlimit room{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &room);
    Log::Info("after");
    // Leaves without flushing stdio or running exit handlers, so "after" must already have been
    // written out by the log.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  const std::string text = ReadAll(path_);
  EXPECT_NE(text.find("info: before\n"), std::string::npos) << text;
  EXPECT_NE(text.find("info: after\n"), std::string::npos) << text;
}

TEST_F(LogFileTest, MemoryKeepsOnlyTheLatestLines) {
  Log::ClearLines();
  for (int i = 0; i < 25000; ++i) Log::Info("line " + std::to_string(i));
  const std::vector<std::string> lines = Log::Lines();
  ASSERT_EQ(lines.size(), 10000u);
  // 25,000 lines less the 10,000 kept makes number 15000 the oldest.
  EXPECT_EQ(lines.front(), "line 15000");
  EXPECT_EQ(lines.back(), "line 24999");
  EXPECT_TRUE(Log::Contains("line 24999"));
  EXPECT_FALSE(Log::Contains("line 14999"));
}

TEST(LogEscape, OutsideTextStaysOnOneLineAndShowsWhatItHeld) {
  // The explicit length of 6 keeps the text past its zero byte; control bytes become two-digit
  // hex, quotes and backslashes gain a backslash, and UTF-8 bytes pass through.
  const std::pair<std::string, std::string> cases[] = {
      {"https://example.test/a?b=c", "https://example.test/a?b=c"},
      {"http://x\ninfo: forged line", "http://x\\x0ainfo: forged line"},
      {"javascript:\"alert\"\\", "javascript:\\\"alert\\\"\\\\"},
      {std::string("a\0b\x7f\xc3\xa9", 6), "a\\x00b\\x7f\\xc3\\xa9"},
  };
  for (const auto& [raw, shown] : cases) EXPECT_EQ(Log::Escape(raw), shown);
}

}  // namespace
