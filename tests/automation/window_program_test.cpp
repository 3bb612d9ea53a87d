// `ventricle` without --headless where no window can be shown: one line that
// says so and points at --headless, and exit status 1 (not a game running
// unseen on a driver that draws nowhere).
#include <filesystem>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "program_runner.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {
struct NoWindowCase {
  const char* name;
  const char* environment;
  const char* reason;
};

class NoWindow : public testing::TestWithParam<NoWindowCase> {};

TEST_P(NoWindow, TheGameSaysSoInOneLineAndExitsWithOne) {
  ASSERT_TRUE(fs::exists(GamePath())) << "the game is not built: " << GamePath();
  const NoWindowCase& c = GetParam();
  const std::string data = FreshFolder(std::string("NoWindow.") + c.name);
  const ProgramRun run = RunGame({"--data-dir", data}, c.environment);
  EXPECT_EQ(run.exitCode, 1) << run.Describe();
  std::istringstream err(run.err);
  std::vector<std::string> lines;
  for (std::string line; std::getline(err, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u) << run.Describe();
  EXPECT_THAT(lines[0], HasSubstr(c.reason));
  EXPECT_THAT(lines[0], HasSubstr("--headless"));
  EXPECT_TRUE(run.out.empty()) << run.Describe();
}

INSTANTIATE_TEST_SUITE_P(
    Program, NoWindow,
    testing::Values(NoWindowCase{"NoDisplay", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy",
                                 "no display is available"},
                    NoWindowCase{"UnusableDriver", "SDL_VIDEODRIVER=nosuchdriver SDL_AUDIODRIVER=dummy",
                                 "SDL could not start its video"}),
    [](const testing::TestParamInfo<NoWindowCase>& info) { return info.param.name; });
}  // namespace
