// What a first launch costs in files: the outside services started and closed,
// and the saved settings opened and closed, each in a data folder made new for
// every iteration (so every file is created, set up and checkpointed as on a
// player's first launch). The time is the whole process's CPU time; the waits
// for the device show in the real time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/engine/log.h"
#include "platform/sdk/sdk_sandbox.h"
#include "platform/store/store.h"

namespace {
namespace fs = std::filesystem;

struct FreshFolders {
  fs::path root;
  int next = 0;
  FreshFolders() {
    char pattern[] = "/tmp/ventricle-bench-launch-XXXXXX";
    if (mkdtemp(pattern)) root = pattern;
  }
  ~FreshFolders() {
    std::error_code error;
    if (!root.empty()) fs::remove_all(root, error);
  }
  fs::path Next() { return root / std::to_string(next++); }
};

// Each launch gets a folder of its own, removed untimed afterwards.
template <class Launch>
void EachInAFreshFolder(benchmark::State& state, Launch&& launch) {
  Log::SetEcho(false);
  FreshFolders folders;
  if (folders.root.empty()) return state.SkipWithError("cannot create a temporary folder");
  for (auto _ : state) {
    const fs::path dir = folders.Next();
    launch(dir);
    state.PauseTiming();
    fs::remove_all(dir);
    state.ResumeTiming();
  }
}

void BM_ServicesFirstLaunch(benchmark::State& state) {
  EachInAFreshFolder(state, [](const fs::path& dir) {
    std::unique_ptr<SdkSandbox> sdk = SdkSandbox::Create(SandboxSettings{}, dir.string(), true);
    sdk->Tick(1.0f / 60.0f);
  });
}
BENCHMARK(BM_ServicesFirstLaunch)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_StoreFirstLaunch(benchmark::State& state) {
  EachInAFreshFolder(state, [](const fs::path& dir) {
    KeyValueStore store((dir / "prefs.db").string());
    store.SetInt("level", 1);
    store.CommitFrame();
  });
}
BENCHMARK(BM_StoreFirstLaunch)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
}  // namespace
