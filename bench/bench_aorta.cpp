// One headless frame of the aorta level at its busiest: the applicator tip
// sweeping over the area to coat, leaving a dab every physics step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "level_world.h"
#include "platform/engine/engine.h"
#include "procedure/framework/tools_manager.h"
#include "screen_points.h"

namespace {

// The tip's way round the area, between the check points (which would end
// the coating): a loop of radius 0.9 about the area's centre.
Vec2 Sweep(int frame) {
  const float a = static_cast<float>(frame) * 0.05f;
  return {0.9f * std::cos(a), -0.8f + 0.9f * std::sin(a)};
}

void BM_AortaFrame(benchmark::State& state) {
  LevelWorld level;
  World& world = level.world;
  InputModule& input = *level.input;
  if (!level.Load("Aorta", state)) return;  // revealed, the knife due

  // Straight to the closing view with the applicator in hand.
  ToolsManager* tools = ToolsManager::_instance;
  GameObject* closing = world.FindByPath("Sub2");
  if (!tools || !closing || tools->tools.size() < 3) {
    state.SkipWithError("the Aorta scene has no tool bar or closing view");
    return;
  }
  tools->scenes[0]->SetActive(false);
  tools->tool_no = 2;
  closing->SetActive(true);  // the closing view makes the applicator due
  tools->SelectTool(tools->tools[2]);
  world.Frame(1.0 / 60);

  GameObject* area = world.FindByPath("Sub2/applicator");
  if (!area) {
    state.SkipWithError("the Aorta scene has no area to coat");
    return;
  }
  // Measured: the frames of a six-second coating, the dabs piling up as they
  // do for a player; then the dabs go and the coating starts over.
  constexpr int kCoating = 360;
  int frame = 0;
  long dabs = 0, coatings = 0;
  input.PointerDown(ScreenOf(Sweep(frame)));
  for (auto _ : state) {
    input.PointerMove(ScreenOf(Sweep(++frame)));
    world.Frame(1.0 / 60);
    if (frame % kCoating == 0) {
      state.PauseTiming();
      dabs += area->transform()->childCount();
      ++coatings;
      for (Transform* dab : std::vector<Transform*>(area->transform()->children())) Destroy(dab->gameObject());
      world.Frame(1.0 / 60);
      state.ResumeTiming();
    }
  }
  if (coatings) state.counters["dabs_per_coating"] = static_cast<double>(dabs) / coatings;
}
BENCHMARK(BM_AortaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
