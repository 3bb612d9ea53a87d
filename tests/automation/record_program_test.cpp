// `ventricle --record FILE`: a run written down as a play script replays to
// the same end, headless frame for frame, from a window, and when cut short.
#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "program_runner.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

std::string Source(const std::string& relative) { return std::string(VENTRICLE_SOURCE_DIR) + "/" + relative; }

class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(GamePath())) << "the game is not built: " << GamePath();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = FreshFolder(std::string(info->test_suite_name()) + "." + info->name());
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(folder_);
  }
  std::string At(const std::string& name) const { return folder_ + "/" + name; }
  // The aorta level won from the level screen, as its solution script plays it.
  std::vector<std::string> AortaArgs(const std::string& data) const {
    return {"--data-dir", At(data), "--seed", "1", "--scene", "SelectionScreen"};
  }
  std::string folder_;
};

std::vector<std::string> With(std::vector<std::string> args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

TEST_F(Recording, AHeadlessRunReplaysFrameForFrameOnAFreshDataDirectory) {
  const ProgramRun played = RunGame(With(AortaArgs("data1"), {"--headless", "--record", At("rec.play"), "--script",
                                                              Source("tests/play/aorta_win.play")}));
  ASSERT_EQ(played.exitCode, 0) << played.Describe();
  const std::string recording = ReadAll(At("rec.play"));
  EXPECT_THAT(recording, HasSubstr("# args: --seed 1 --scene SelectionScreen\n"));
  EXPECT_THAT(recording, HasSubstr("set store LevelsUnlocked 5\n"));
  EXPECT_THAT(recording, HasSubstr("press-at 1440 660  # on \"Canvas/LevelPanel/Levels/Level5\"\n"));
  EXPECT_THAT(recording, HasSubstr("expect scene == \"SelectionScreen\"\nexpect store IsFirstTimeSurgery == 1\n"
                                   "expect store LevelsUnlocked == 6\n"));

  // Replayed, and recorded again: the same input on the same frames, the same end.
  const ProgramRun replayed =
      RunGame(With(AortaArgs("data2"), {"--headless", "--record", At("again.play"), "--script", At("rec.play")}));
  EXPECT_EQ(replayed.exitCode, 0) << replayed.Describe();
  EXPECT_EQ(replayed.lastLine(), "5 passed, 0 failed");
  EXPECT_EQ(ReadAll(At("again.play")), recording);
}

TEST_F(Recording, RunsWithAdsDialogsAndPausesReplayFrameForFrame) {
  // Scripts whose input lands while a full-screen ad, a dialog or the pause
  // panel is up: the taps that close them are recorded like any other.
  const struct {
    const char* script;
    std::vector<std::string> args;
  } runs[] = {
      {"services_first_run_open_ad.play", {}},  // the consent form and an app-open ad
      {"services_video_closed_early.play", {"--sdk", "tests/play/sdk/services_short_view.json"}},  // a rewarded video
      {"menu_back_key.play", {}},                 // the exit dialog
      {"aorta_pause.play", {"--scene", "Aorta"}},  // the pause panel, the clock stopped
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.script);
    const std::string stem = fs::path(run.script).stem().string();
    std::vector<std::string> base = {"--headless", "--seed", "1"};
    base.insert(base.end(), run.args.begin(), run.args.end());
    const ProgramRun played = RunGame(With(base, {"--data-dir", At(stem + ".data1"), "--record", At(stem + ".rec"),
                                                  "--script", Source(std::string("tests/play/") + run.script)}));
    ASSERT_EQ(played.exitCode, 0) << played.Describe();
    const ProgramRun replayed = RunGame(
        With(base, {"--data-dir", At(stem + ".data2"), "--record", At(stem + ".again"), "--script", At(stem + ".rec")}));
    EXPECT_EQ(replayed.exitCode, 0) << replayed.Describe();
    EXPECT_EQ(ReadAll(At(stem + ".again")), ReadAll(At(stem + ".rec")));
  }
}

TEST_F(Recording, ARecordingCutShortIsAValidScriptUpToItsLastLine) {
  // A long wait after a few taps keeps the game busy until it is killed.
  std::ofstream(At("long.play")) << "set store LevelsUnlocked 5\nwait 0.5\ntap \"Canvas/CharacterPanel/Next\"\nwait 0.3\n"
                                    "tap \"Canvas/LevelPanel/Levels/Level5\"\nwait 100000\n";
  std::string command = "cd '" + folder_ + "' && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                        GamePath() + "' --headless --data-dir '" + At("data1") +
                        "' --seed 1 --scene SelectionScreen --record '" + At("cut.play") + "' --script '" +
                        At("long.play") + "' >/dev/null 2>&1";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Killed once the level is under way, mid-wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (ReadAll(At("cut.play")).find("Level5\"\nrelease\n") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";

  const std::string cut = ReadAll(At("cut.play"));
  ASSERT_THAT(cut, HasSubstr("# on \"Canvas/LevelPanel/Levels/Level5\"\nrelease\n"));
  EXPECT_EQ(cut.find("# Where the recording ended."), std::string::npos);
  // The partial file replays: it taps into the level it was killed in.
  std::ofstream(At("cut.play"), std::ios::app) << "wait-until scene == \"Aorta\" timeout 15\n";
  const ProgramRun replayed = RunGame(With(AortaArgs("data2"), {"--headless", "--script", At("cut.play")}));
  EXPECT_EQ(replayed.exitCode, 0) << replayed.Describe();
  EXPECT_EQ(replayed.lastLine(), "1 passed, 0 failed");
}

// Mean difference of two same-sized pictures per colour channel, 0 to 255;
// 255 when either cannot be read or their sizes differ.
double MeanDifference(const std::string& a, const std::string& b) {
  SDL_Surface* pa = IMG_Load(a.c_str());
  SDL_Surface* pb = IMG_Load(b.c_str());
  double mean = 255;
  if (pa && pb && pa->w == pb->w && pa->h == pb->h) {
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(pa, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(pb, SDL_PIXELFORMAT_RGBA32, 0);
    double sum = 0;
    for (int y = 0; y < ca->h; ++y) {
      const auto* ra = static_cast<const uint8_t*>(ca->pixels) + y * ca->pitch;
      const auto* rb = static_cast<const uint8_t*>(cb->pixels) + y * cb->pitch;
      for (int x = 0; x < ca->w * 4; x += 4)
        for (int k = 0; k < 3; ++k) sum += std::abs(ra[x + k] - rb[x + k]);
    }
    mean = sum / (3.0 * ca->w * ca->h);
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
  }
  if (pa) SDL_FreeSurface(pa);
  if (pb) SDL_FreeSurface(pb);
  return mean;
}

// Under the address sanitizer a window run checks for leaks with the
// system libraries' own leaks suppressed. The software GL driver that Xvfb
// runs on is unloaded at exit with memory it still held, which the checker
// would report without a name to suppress it by; loaded first, it stays.
const std::string kKeepGlLoaded =
    "LSAN_OPTIONS=suppressions='" + std::string(VENTRICLE_SOURCE_DIR) + "/.ci/lsan.supp':print_suppressions=0 "
    "ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 "
    "LD_PRELOAD='/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /usr/lib/x86_64-linux-gnu/libGLX_mesa.so.0 "
    "/usr/lib/x86_64-linux-gnu/libGL.so.1'";

TEST_F(Recording, AWindowPlayThroughReplaysHeadlessToTheSameEndAndPicture) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  // The solution script played in a real window, at real speed, then a last
  // look once the level screen has settled.
  std::ofstream(At("window.play")) << ReadAll(Source("tests/play/aorta_win.play")) << "\nwait 3\nscreenshot \""
                                   << At("window_end.png") << "\"\n";
  std::string command = "cd '" + folder_ +
                        "' && env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " + kKeepGlLoaded + " xvfb-run -a -s '-screen 0 1920x1080x24' '" +
                        GamePath() + "' --size 1920x1080 --data-dir '" + At("data1") +
                        "' --seed 1 --scene SelectionScreen --record '" + At("window.rec.play") + "' --script '" +
                        At("window.play") + "' >'" + At("window.out") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(At("window.out"));
  const std::string recording = ReadAll(At("window.rec.play"));
  EXPECT_THAT(recording, HasSubstr("--size 1920x1080\n"));
  EXPECT_THAT(recording, HasSubstr("expect store LevelsUnlocked == 6\n"));

  std::ofstream(At("window.rec.play"), std::ios::app) << "screenshot \"" << At("replay_end.png") << "\"\n";
  const ProgramRun replayed = RunGame(With(AortaArgs("data2"), {"--headless", "--script", At("window.rec.play")}));
  EXPECT_EQ(replayed.exitCode, 0) << replayed.Describe();
  EXPECT_THAT(replayed.lastLine(), HasSubstr(" passed, 0 failed"));
  // The window and the offscreen picture are drawn by different backends,
  // whose edges differ by a shade; a different scene, fade or panel would
  // differ by tens.
  const double difference = MeanDifference(At("window_end.png"), At("replay_end.png"));
  EXPECT_LT(difference, 3.0);
  RecordProperty("mean_difference", std::to_string(difference));
}

}  // namespace
