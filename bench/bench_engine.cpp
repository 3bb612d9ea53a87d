#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"

static void BM_Empty(benchmark::State& state) {
  World world;
  for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_Empty);
