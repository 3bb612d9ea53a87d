// The store's cost per frame: a frame that changes ten keys and commits them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/engine/log.h"
#include "platform/store/store.h"

static void BM_StoreFrameCommit(benchmark::State& state) {
  Log::SetEcho(false);
  char pattern[] = "/tmp/ventricle-bench-store-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  std::filesystem::path dir = pattern;
  {
    KeyValueStore store((dir / "prefs.db").string());
    std::string keys[10];
    for (int i = 0; i < 10; ++i) keys[i] = "key" + std::to_string(i);
    int32_t frame = 0;
    for (auto _ : state) {
      ++frame;  // new values every frame, so every write reaches the file
      for (int i = 0; i < 8; ++i) store.SetInt(keys[i], frame + i);
      store.SetString(keys[8], "frame " + std::to_string(frame));
      store.SetString(keys[9], std::to_string(frame) + " s");
      store.CommitFrame();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreFrameCommit)->Unit(benchmark::kMicrosecond);
