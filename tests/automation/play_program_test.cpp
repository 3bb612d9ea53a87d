// Play scripts run by the built game: what it prints and the exit status that
// CTest and QA rely on.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sdk/sqlite_db.h"
#include "program_runner.h"

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

class PlayProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(GamePath())) << "the game is not built: " << GamePath();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = FreshFolder(std::string(info->test_suite_name()) + "." + info->name());
  }
  // A failed test leaves its scripts, data and pictures for a look.
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(folder_);
  }
  ProgramRun Play(const std::string& script) { return PlayScriptIn(folder_, "script.play", script); }
  std::string File() const { return folder_ + "/script.play"; }
  std::string folder_;
};

TEST_F(PlayProgram, AScriptWhoseExpectsAllHoldExitsZeroAndEndsWithItsCount) {
  const ProgramRun run = Play(
      "expect scene == \"EngineTest\"\n"
      "drag \"Valve\" to \"Socket\" in 0.4\n"
      "wait 0.2\n"
      "expect tag \"Socket\" == \"Filled\"\n"
      "dump \"Canvas/ClickButton\"\n");
  EXPECT_EQ(run.exitCode, 0) << run.Describe();
  EXPECT_EQ(run.lastLine(), "2 passed, 0 failed");
  // The dump: name, tag, active, components, children indented below.
  EXPECT_THAT(run.lines, Contains("ClickButton [Untagged] active: RectTransform Image Button"));
  EXPECT_THAT(run.lines, Contains("  Label [Untagged] active: RectTransform Text"));
}

TEST_F(PlayProgram, AFailedExpectIsReportedWithItsLineAndTheScriptGoesOn) {
  const ProgramRun run = Play(
      "expect scene == \"EngineTest\"\n"
      "expect text \"Canvas/Status\" == \"Nope\"\n"
      "tap \"Canvas/ClickButton\"\n"
      "expect store engine_clicks == 1\n"
      "expect field \"Valve\" Transform.position.x > 0\n"
      "expect not log \"SDK sandbox: outside services run in test mode\"\n");
  EXPECT_EQ(run.exitCode, 1) << run.Describe();
  EXPECT_THAT(run.lines, Contains(File() + ":2: expected text \"Canvas/Status\" == \"Nope\" but the text is \"Drag the valve onto the socket\""));
  EXPECT_THAT(run.lines, Contains(File() + ":5: expected field \"Valve\" Transform.position.x > 0 but it is -4"));
  EXPECT_THAT(run.lines, Contains(File() + ":6: expected not log \"SDK sandbox: outside services run in test mode\" but the log holds it"));
  EXPECT_EQ(run.lastLine(), "2 passed, 3 failed");
}

// A script that cannot run stops at the line that names the problem; nothing
// after it runs, and the count so far is still the last line.
struct CannotRun {
  const char* what;
  const char* script;
  const char* message;  // after "FILE:"
  const char* count;
};

const CannotRun kCannotRun[] = {
    {"unknown object", "expect active \"Valve\"\ntap \"Canvas/Nowhere\"\nexpect active \"Valve\"\n",
     "2: no object \"Canvas/Nowhere\"", "1 passed, 0 failed"},
    {"expect on a missing object", "expect inactive =Nobody\n", "1: no object named \"Nobody\"", "0 passed, 0 failed"},
    {"unknown type", "tap @NoSuchType\n", "1: unknown type \"NoSuchType\" in @NoSuchType", "0 passed, 0 failed"},
    {"index past the end", "expect active @SceneActions.objects[5]\n", "1: SceneActions.objects has no element 5",
     "0 passed, 0 failed"},
    {"unknown command, before anything runs", "expect active \"Valve\"\n\ntapp \"Valve\"\n", "3: unknown command \"tapp\"",
     "0 passed, 0 failed"},
    {"unclosed string", "expect text \"Canvas/Status\" == \"never closed\n", "1: unclosed string", "0 passed, 0 failed"},
    {"wait-until that times out", "# the socket only fills when the valve arrives\nwait-until tag \"Socket\" == \"Filled\" timeout 0.5\n",
     "2: timed out waiting until tag \"Socket\" == \"Filled\" timeout 0.5 (its tag is \"Target\")", "0 passed, 0 failed"},
    {"move without a press", "move-by 10 10\n", "1: the pointer is not held (press first)", "0 passed, 0 failed"},
    {"call of an unknown method", "call \"Actions\" SceneActions.Explode\n", "1: \"Actions\" has no SceneActions.Explode",
     "0 passed, 0 failed"},
    {"picture that cannot be written", "screenshot \"/nonexistent-folder/shot.png\"\n", "1: cannot write /nonexistent-folder/shot.png",
     "0 passed, 0 failed"},
    {"picture on a full disk", "screenshot \"/dev/full\"\n", "1: cannot write /dev/full", "0 passed, 0 failed"},
    // Numbers out of range are refused when the script is read, never waited out.
    {"a wait of 1e308 seconds", "expect active \"Valve\"\nwait 1e308\n", "2: wait: seconds must be a number from 0 to 604800",
     "0 passed, 0 failed"},
    {"a wait of inf", "wait inf\n", "1: wait: seconds must be a number from 0 to 604800", "0 passed, 0 failed"},
    {"a wait beyond a week", "wait 700000\n", "1: wait: seconds must be a number from 0 to 604800", "0 passed, 0 failed"},
    {"a wait of nan", "wait nan\n", "1: wait: seconds must be a number from 0 to 604800", "0 passed, 0 failed"},
    {"a negative wait", "wait -5\n", "1: wait: seconds must be a number from 0 to 604800", "0 passed, 0 failed"},
    {"an endless timeout", "wait-until scene == \"Never\" timeout 1e308\n", "1: timeout: seconds must be a number from 0 to 604800",
     "0 passed, 0 failed"},
    {"a negative timeout", "wait-until scene == \"Never\" timeout -1\n", "1: timeout: seconds must be a number from 0 to 604800",
     "0 passed, 0 failed"},
    {"an endless hold", "hold \"Valve\" for 1e308\n", "1: hold: seconds must be a number from 0 to 604800", "0 passed, 0 failed"},
    {"a store integer past 32 bits", "set store LevelsUnlocked 4294967297\n",
     "1: store value 4294967297 is out of range (-2147483648 to 2147483647)", "0 passed, 0 failed"},
};

TEST_F(PlayProgram, AScriptThatCannotRunExitsTwoNamingFileAndLine) {
  for (const CannotRun& c : kCannotRun) {
    SCOPED_TRACE(c.what);
    const ProgramRun run = Play(c.script);
    EXPECT_EQ(run.exitCode, 2) << run.Describe();
    ASSERT_GE(run.lines.size(), 2u) << run.Describe();
    EXPECT_THAT(run.lines[run.lines.size() - 2], HasSubstr(File() + ":" + c.message));
    EXPECT_EQ(run.lastLine(), c.count);
  }
}

TEST_F(PlayProgram, AScriptIsReadWithItsByteOrderMarkAndWithinANestingBound) {
  const ProgramRun marked = Play("\xef\xbb\xbfwait 0.1\nexpect active \"Valve\"\n");
  EXPECT_EQ(marked.exitCode, 0) << marked.Describe();
  EXPECT_EQ(marked.lastLine(), "1 passed, 0 failed");

  std::string nots = "expect ";
  for (int i = 0; i < 20000; ++i) nots += "not ";
  const ProgramRun deep = Play(nots + "active \"Valve\"\n");
  EXPECT_EQ(deep.exitCode, 2) << deep.Describe();
  EXPECT_THAT(deep.err + deep.out, HasSubstr(File() + ":1: more than 16 \"not\"s in a row"));
}

TEST_F(PlayProgram, ASecretSettingIsNeverShown) {
  const std::string key = "ventricle-sandbox-key-0000000000000000";  // the shipped sandbox key
  // The privacy question answered before, so the splash gives way by itself.
  std::ofstream(File()) << "set store showConsent 1\n"
                           "wait-until scene == \"MainScreen\" timeout 5\n"
                           "expect field @Trivexa Trivexa.ApplovinSDKKey == \"a guess\"\n";
  const ProgramRun run = RunGame({"--headless", "--data-dir", folder_ + "/data", "--script", File()});
  EXPECT_EQ(run.exitCode, 1) << run.Describe();
  EXPECT_THAT(run.lines, Contains(HasSubstr("but its value is secret and not shown")));
  EXPECT_EQ(run.out.find(key), std::string::npos);
  EXPECT_EQ(run.err.find(key), std::string::npos);
  EXPECT_EQ(ReadAll(folder_ + "/data/ventricle.log").find(key), std::string::npos);
}

TEST_F(PlayProgram, TheSameScriptDrawsTheSameFrames) {
  // Mid-flight: the valve flies home and the hint pulses while the picture is taken.
  auto shot = [&](const std::string& name, const char* wait) {
    const ProgramRun run = PlayScriptIn(folder_, name + ".play",
                                      "drag \"Valve\" by 500 100 in 0.3\n"
                                      "wait " + std::string(wait) + "\n"
                                      "expect tweening \"Valve\"\n"
                                      "screenshot \"" + folder_ + "/" + name + ".png\"\n");
    EXPECT_EQ(run.exitCode, 0) << run.Describe();
    return ReadAll(folder_ + "/" + name + ".png");
  };
  const std::string first = shot("first", "0.2"), second = shot("second", "0.2");
  ASSERT_GT(first.size(), 1000u);
  EXPECT_EQ(first.substr(1, 3), "PNG");
  EXPECT_TRUE(first == second) << "two runs of one script drew different pictures";
  // A moment later the picture differs, so the comparison does tell frames apart.
  EXPECT_FALSE(shot("later", "0.3") == first);
}

// The game itself, from its splash, with the given extra flags.
ProgramRun PlayGame(const std::string& folder, const std::string& script, std::vector<std::string> flags = {}) {
  const std::string file = folder + "/game.play";
  std::ofstream(file) << script;
  std::vector<std::string> args = {"--headless", "--data-dir", folder + "/data", "--seed", "1", "--script", file};
  args.insert(args.end(), flags.begin(), flags.end());
  return RunGame(args);
}

// Quitting from the exit dialog ends the run; the checks that follow the quit
// up to the script's next frame still see the game as it quit.
TEST_F(PlayProgram, AScriptThatQuitsTheGameEndsWithItsCount) {
  const std::string quit =
      "set store showConsent 1\n"
      "wait 7\n"
      "key back\n"
      "wait 0.5\n"
      "expect active \"ExitDialog/Parent\"\n"
      "tap \"ExitDialog/Parent/Popup/Yes\"\n"
      "expect scene == \"MainScreen\"\n";
  struct Case {
    const char* what;
    std::string after;
    int exitCode;
    const char* stopped;  // the line before the count, after "FILE:"; empty when none
  } cases[] = {
      {"nothing after the quit", "", 0, ""},
      {"more to play after the quit", "wait 1\nexpect scene == \"SelectionScreen\"\n", 2,
       "8: the game quit; the rest of the script cannot run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun run = PlayGame(folder_, quit + c.after);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.Describe();
    EXPECT_EQ(run.lastLine(), "2 passed, 0 failed") << run.Describe();
    EXPECT_THAT(run.err, HasSubstr("Application: quit requested"));
    if (*c.stopped) {
      ASSERT_GE(run.lines.size(), 2u);
      EXPECT_EQ(run.lines[run.lines.size() - 2], folder_ + "/game.play:" + c.stopped);
    } else {
      EXPECT_EQ(run.lines.size(), 1u) << run.Describe();
    }
  }
}

// A headless run plays faster than the wall clock, yet the services and the
// analytics service stamp events with the time of the frames played: the
// interstitial's load failures lie the retry delays apart (2, 4, ... 64 s,
// each plus the network's 1 s answer).
TEST_F(PlayProgram, HeadlessAnalyticsTimesAreThoseOfThePlay) {
  const ProgramRun run = PlayGame(folder_, "set store showConsent 1\nwait 140\n",
                                  {"--sdk", "tests/play/sdk/services_all_fail.json"});
  ASSERT_EQ(run.exitCode, 0) << run.Describe();
  SqliteDb db;
  ASSERT_TRUE(db.Open(folder_ + "/data/analytics.db"));
  std::vector<double> failures;
  db.Run("SELECT time FROM events WHERE name = 'SDK_InterFailtoLoad' ORDER BY id", {},
         [&](const SqlRow& r) { failures.push_back(SqliteDb::AsDouble(r[0])); });
  ASSERT_EQ(failures.size(), 7u);
  for (size_t i = 1; i < failures.size(); ++i)
    EXPECT_NEAR(failures[i] - failures[i - 1], (1 << i) + 1.0, 0.05) << "between failures " << i << " and " << i + 1;
}

TEST_F(PlayProgram, TheStoreOutlivesTheRunWhileTheSceneStartsAfresh) {
  const ProgramRun first = Play(
      "drag \"Valve\" to \"Socket\" in 0.4\n"
      "wait 0.2\n"
      "expect store engine_valves == 1\n");
  EXPECT_EQ(first.exitCode, 0) << first.Describe();
  // The same data directory, a new process.
  std::ofstream(folder_ + "/again.play") << "expect store engine_valves == 1\nexpect tag \"Socket\" == \"Target\"\n";
  const ProgramRun again = RunGame({"--headless", "--data-dir", folder_ + "/data-script.play", "--scenes-dir", "tests/scenes",
                                    "--scene", "EngineTest", "--script", folder_ + "/again.play"});
  EXPECT_EQ(again.exitCode, 0) << again.Describe();
  EXPECT_EQ(again.lastLine(), "2 passed, 0 failed");
}

}  // namespace

#if defined(VENTRICLE_SDL_ON_DEMAND)
// A headless play that draws nothing never loads SDL and its chain of window,
// sound-server and codec libraries; the first picture asked for loads it.
TEST(HeadlessLibraries, SdlIsLoadedOnlyForTheFirstPicture) {
  const std::string folder = FreshFolder("HeadlessLibraries");
  const auto loadedSdl = [&](const std::string& name, const std::string& script) {
    const std::string log = folder + "/" + name + ".loader";
    std::ofstream(folder + "/" + name + ".play") << script;
    const ProgramRun run = RunGame(
        {"--headless", "--data-dir", folder + "/data-" + name, "--seed", "1", "--scenes-dir", "tests/scenes", "--scene",
         "EngineTest", "--script", folder + "/" + name + ".play"},
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LD_DEBUG=files LD_DEBUG_OUTPUT='" + log + "'");
    EXPECT_EQ(run.exitCode, 0) << run.Describe();
    std::string loader;  // one file per process, named after it
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().string().starts_with(log)) loader += ReadAll(entry.path().string());
    EXPECT_THAT(loader, HasSubstr("libstdc++")) << "the loader wrote nothing to " << log;
    return loader.find("libSDL2-2.0.so") != std::string::npos;
  };
  EXPECT_FALSE(loadedSdl("played", "drag \"Valve\" to \"Socket\" in 0.4\ntap \"Canvas/ClickButton\"\nwait 0.5\n"));
  EXPECT_TRUE(loadedSdl("pictured", "wait 0.1\nscreenshot \"" + folder + "/shot.png\"\n"));
  EXPECT_TRUE(fs::exists(folder + "/shot.png"));
  fs::remove_all(folder);
}
#endif
