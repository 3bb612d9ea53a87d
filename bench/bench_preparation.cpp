// One headless frame of the preparation level at its busiest: the gauze
// carried back and forth over the blood spots (a trigger contact, a wiping
// sound and a fading spot at each pass) while the progress bar fills and the
// gauze's hint types out. Beside it, the same scene at rest, as the baseline.
#include <benchmark/benchmark.h>

#include <cmath>

#include "character_surgery/hud/tool_bar.h"
#include "character_surgery/hud/tool_hint_text.h"
#include "character_surgery/preparation/g1_manager.h"
#include "character_surgery/preparation/tissue_collider.h"
#include "platform/audio/audio_world.h"
#include "platform/engine/engine.h"
#include "platform/input/input_module.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/render_world.h"
#include "platform/scene_file/scene_library.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "screen_points.h"

namespace {

struct PreparationLevel {
  World world;
  SceneLibrary library{VENTRICLE_CONTENT_DIR};
  InputModule* input = nullptr;
  G1_Manager* manager = nullptr;

  bool Load(benchmark::State& state) {
    Log::SetEcho(false);
    Store::Open(":memory:");
    Application::SetHeadless(true);
    Screen::SetSize(1920, 1080);
    std::vector<std::string> errors;
    library.LoadBuildOrder(errors);
    library.Install(world);
    input = &world.Module<InputModule>();
    world.Module<AudioWorld>();
    world.Module<RenderWorld>();  // no backend: headless frames draw nothing
    if (!world.scenes().LoadSceneNow("Gameplay_1_Spidey") || !(manager = G1_Manager::instance)) {
      state.SkipWithError("the preparation scene could not be loaded");
      return false;
    }
    Run(2.5f);  // revealed from under the fade
    return true;
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Frame(1.0 / 60);
  }
};

void BM_PreparationIdleFrame(benchmark::State& state) {
  PreparationLevel level;
  if (!level.Load(state)) return;
  for (auto _ : state) level.world.Frame(1.0 / 60);
}
BENCHMARK(BM_PreparationIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_PreparationFrame(benchmark::State& state) {
  PreparationLevel level;
  if (!level.Load(state)) return;
  World& world = level.world;
  // The tool box open, the tweezer skipped: the gauze is due.
  level.manager->TapToolBox();
  level.Run(1);
  level.manager->EnableTool();
  level.Run(0.1f);
  GameObject* gauze = level.manager->tools.at(1);
  auto* wiper = gauze->GetComponent<TissueCollider>();
  auto* hint = gauze->transform()->parent()->GetChild(0)->gameObject()->GetComponent<Tool_HintText>();
  std::vector<GameObject*> spots;
  for (const char* path : {"Canvas/Injuries/Blood0/blood", "Canvas/Injuries/Blood1/blood", "Canvas/Injuries/Blood2/blood"})
    if (GameObject* s = world.FindByPath(path)) spots.push_back(s);
  if (!wiper || !hint || spots.size() != 3) {
    state.SkipWithError("the preparation scene has no gauze, hint or blood spots");
    return;
  }
  wiper->totalCollision = 1 << 30;  // the job never ends while measured

  // Picked up and carried: a loop through the three spots, passing over each
  // twice a second.
  const Vec2 a = ScreenOf(spots[0]), b = ScreenOf(spots[1]), c = ScreenOf(spots[2]);
  auto path = [&](int frame) {
    const float t = std::fmod(static_cast<float>(frame) / 90.0f, 1.0f) * 3;
    const Vec2 from = t < 1 ? a : t < 2 ? b : c, to = t < 1 ? b : t < 2 ? c : a;
    const float k = t - std::floor(t);
    return from + (to - from) * k + Vec2{0, 60 * std::sin(k * 6.2832f * 3)};
  };
  level.input->PointerDown(ScreenOf(gauze));
  world.Frame(1.0 / 60);
  int frame = 0;
  double wipes = 0;
  long resets = 0;
  for (auto _ : state) {
    level.input->PointerMove(path(++frame));
    world.Frame(1.0 / 60);
    if (frame % 120 == 0) {
      // The spots bleed again, the bar starts over and the hint types anew.
      state.PauseTiming();
      for (GameObject* s : spots) wipes += (1 - s->GetComponent<Image>()->GetColor().a) / 0.2;
      ++resets;
      wiper->collisionNo = 0;
      for (GameObject* s : spots) {
        s->GetComponent<Image>()->SetColor({1, 1, 1, 1});
        s->GetComponent<BoxCollider2D>()->SetEnabled(true);
      }
      if (ToolBar* bar = ToolBar::instance) {
        bar->StartBar(3);
        bar->bar->fillAmount = 0;
        bar->FillBar(1);
      }
      hint->gameObject()->SetActive(true);
      hint->CancelInvoke();
      hint->timeElapsed = 0;
      hint->textAnimBool = true;
      state.ResumeTiming();
    }
  }
  if (resets) state.counters["wipes_per_2s"] = wipes / static_cast<double>(resets);
}
BENCHMARK(BM_PreparationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
