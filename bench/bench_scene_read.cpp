// Reading a scene of the game into a checked blueprint, as a scene load does
// the first time: its file and its prefabs' files parsed, every field read,
// references checked, and the blueprint let go.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/content.h"
#include "platform/scene_file/scene_reader.h"

namespace {
void BM_SceneRead(benchmark::State& state, const std::string& scene) {
  std::string text;
  if (!Content::Read(VENTRICLE_CONTENT_DIR "/scenes/" + scene + ".json", text)) {
    state.SkipWithError("the scene file cannot be read");
    return;
  }
  for (auto _ : state) {
    SceneReader reader(VENTRICLE_CONTENT_DIR "/prefabs", VENTRICLE_SOURCE_DIR);
    std::vector<std::string> errors;
    auto blueprint = reader.ParseScene(text, "content/scenes/" + scene + ".json", errors);
    if (blueprint) reader.CheckScene(*blueprint, errors, SceneReader::Assets::Skip);
    if (!blueprint || !errors.empty()) {
      state.SkipWithError("the scene did not read");
      return;
    }
  }
}
BENCHMARK_CAPTURE(BM_SceneRead, SelectionScreen, std::string("SelectionScreen"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneRead, Aorta, std::string("Aorta"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneRead, HeartSurgery_Super, std::string("HeartSurgery_Super"))->Unit(benchmark::kMicrosecond);
}  // namespace
