// Checking a scene file's references once it is read: the time grows with the
// number of objects, whatever their number at the top of the scene.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/scene_file/scene_reader.h"

namespace {
// `roots` objects at the top, each with one child (the scene bound allows 10000 roots).
std::string FlatScene(int roots) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < roots; ++i) {
    if (i) text += ",";
    text += R"({"name": "R)" + std::to_string(i) + R"(", "children": [{"name": "C"}]})";
  }
  return text + "]}";
}
}  // namespace

static void BM_SceneCheckFlat(benchmark::State& state) {
  SceneReader reader(VENTRICLE_CONTENT_DIR "/prefabs", VENTRICLE_SOURCE_DIR);
  std::vector<std::string> errors;
  auto scene = reader.ParseScene(FlatScene(static_cast<int>(state.range(0))), "bench.json", errors);
  if (!scene || !errors.empty()) {
    state.SkipWithError("the scene did not read");
    return;
  }
  for (auto _ : state) {
    errors.clear();
    reader.CheckScene(*scene, errors, SceneReader::Assets::Skip);
    benchmark::DoNotOptimize(errors.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SceneCheckFlat)->RangeMultiplier(2)->Range(1000, 8000)->Complexity()->Unit(benchmark::kMillisecond);
