// A solution script played again and again in one process, as the game plays
// it from the command line: each play starts the game afresh (a new world, a
// new data folder, the services and the store set up), runs the script with
// its screenshots left out, and shuts the game down. The figure is game
// seconds played per wall second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/options.h"

namespace {
namespace fs = std::filesystem;

// The script with every screenshot line made a comment, so line numbers stay.
std::string ShotFree(const std::string& script, const fs::path& folder) {
  std::ifstream in(script);
  std::ostringstream out;
  std::string line;
  while (std::getline(in, line)) {
    const size_t first = line.find_first_not_of(" \t");
    out << (first != std::string::npos && line.compare(first, 11, "screenshot ") == 0 ? "# a screenshot left out" : line)
        << "\n";
  }
  const fs::path path = folder / fs::path(script).filename();
  std::ofstream(path) << out.str();
  return path.string();
}

// The scene a script starts at, from its "# args: --scene NAME" header line.
std::string StartScene(const std::string& script) {
  std::ifstream in(script);
  std::string line;
  for (int i = 0; i < 5 && std::getline(in, line); ++i) {
    if (line.rfind("# args:", 0) != 0) continue;
    std::istringstream words(line.substr(7));
    for (std::string word; words >> word;)
      if (word == "--scene" && words >> word) return word;
  }
  return {};
}

// Stdout and stderr go nowhere while a play runs (its pass count, its log echo).
class Quiet {
 public:
  Quiet() : out_(dup(1)), err_(dup(2)) {
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    close(null);
  }
  ~Quiet() {
    std::fflush(stdout);
    dup2(out_, 1);
    dup2(err_, 2);
    close(out_);
    close(err_);
  }

 private:
  int out_, err_;
};

void PlayInLoop(benchmark::State& state, const std::string& name) {
  char pattern[] = "/tmp/ventricle-campaign-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path work(pattern);
  const std::string source = std::string(VENTRICLE_SOURCE_DIR) + "/tests/play/" + name;
  const std::string script = ShotFree(source, work), scene = StartScene(source);
  double gameSeconds = 0;
  long plays = 0;
  for (auto _ : state) {
    Options options;
    options.headless = true;
    options.seed = 1;
    options.scene = scene;
    options.script = script;
    options.dataDir = (work / ("data" + std::to_string(plays))).string();
    int status = 0;
    {
      Quiet quiet;
      Game game(options);
      status = game.Start() ? game.Run() : -1;
      gameSeconds += game.playedSeconds();
    }
    ++plays;
    state.PauseTiming();
    std::error_code ignored;
    fs::remove_all(options.dataDir, ignored);
    state.ResumeTiming();
    if (status != 0) {
      state.SkipWithError((name + " did not pass (exit status " + std::to_string(status) + ")").c_str());
      break;
    }
  }
  state.counters["game_s_per_play"] = plays ? gameSeconds / plays : 0;
  // Game seconds per wall second: the play's own length over its wall time.
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  std::error_code ignored;
  fs::remove_all(work, ignored);
}

void BM_CampaignHeadless(benchmark::State& state) { PlayInLoop(state, "aorta_win.play"); }
BENCHMARK(BM_CampaignHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
