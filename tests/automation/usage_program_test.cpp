// The command line: every usage error and every data directory that cannot
// hold the game's files stop the game with a message and exit status 2.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "program_runner.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

TEST(UsageProgram, AMistakeOnTheCommandLineExitsTwoWithTheMessage) {
  ASSERT_TRUE(fs::exists(GamePath())) << "the game is not built: " << GamePath();
  const std::string folder = FreshFolder("UsageProgram.mistakes");
  // The script is valid and short, so in the data directory cases below the directory is the only
  // mistake left to report.
  const std::string script = folder + "/short.play";
  std::ofstream(script) << "wait 0.1\n";
  const std::string aFile = folder + "/a-file";
  std::ofstream(aFile) << "not a folder";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string message;
  };
  // Each message is the part that names the culprit, so the wording around it may change. For the
  // file used as a directory only the prefix up to the colon is checked, which leaves the reason
  // after it open.
  const std::vector<Case> cases = {
      {"an unknown flag", {"--bogus"}, "--bogus"},
      {"a word where a number goes", {"--seed", "abc"}, "--seed"},
      {"a script that does not exist", {"--script", folder + "/none.play"}, "none.play"},
      {"a flag without its value", {"--headless", "--scene"}, "--scene"},
      {"an empty data directory", {"--headless", "--data-dir", "", "--script", script}, "must not be empty"},
      {"a data directory that takes no files", {"--headless", "--data-dir", "/proc", "--script", script},
       "data directory /proc: files cannot be written there"},
      {"a data directory that is a file", {"--headless", "--data-dir", aFile, "--script", script},
       "data directory " + aFile + ": "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun run = RunGame(c.args);
    EXPECT_EQ(run.exitCode, 2) << run.Describe();
    EXPECT_THAT(run.err, HasSubstr(c.message)) << run.Describe();
  }
  // Asking for help is no mistake: status 0 here shows that 2 is not simply the answer to any run
  // that plays nothing.
  const ProgramRun help = RunGame({"--help"});
  EXPECT_EQ(help.exitCode, 0) << help.Describe();
  // After a failure the folder stays on disk so that its files can be looked at.
  if (!::testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
