// One headless frame of a heart popup at its busiest, over the open chest of
// its level: 0, the spider hero's blockage close-up with the vacuum carried
// along the artery by the finger (its hose lump, the wobbling pieces and
// their contacts); 1, the bat hero's valve with the needle carried round the
// ring of stitch points.
#include <benchmark/benchmark.h>

#include <cmath>

#include "character_surgery/heart_blockage/hb_artery.h"
#include "character_surgery/heart_blockage/hb_manager.h"
#include "character_surgery/open_heart/hs_popup_manager.h"
#include "character_surgery/valve_replacement/valve_tools.h"
#include "level_world.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "shell/my_constants.h"
#include "screen_points.h"

namespace {

void BM_PopupFrame(benchmark::State& state) {
  const bool valve = state.range(0) == 1;
  Store::Open(":memory:");
  LevelWorld level;
  World& world = level.world;
  InputModule& input = *level.input;
  MyConstants::CHAR_NO = valve ? 2 : 1;
  const char* scene = valve ? "HeartSurgery_Bat" : "HeartSurgery_Spider";
  if (!world.scenes().LoadSceneNow(scene)) {
    state.SkipWithError("the level's scene could not be loaded");
    return;
  }
  auto run = [&](float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) world.Frame(1.0 / 60);
  };
  run(1);
  if (!HS_PopupManager::instance) {
    state.SkipWithError("the scene has no popup manager");
    return;
  }
  HS_PopupManager::instance->OpenPopup();
  run(3);

  GameObject* carried = nullptr;
  Vec2 centre;
  float radius = 0;
  if (valve) {
    auto* tools = FindObjectOfType<VALVE_Tools>();
    if (!tools) return state.SkipWithError("the valve popup did not open");
    tools->EnableTool(5);
    run(1);
    carried = world.FindByPath("HeartAorta/RightTools/Slot1/NeedleHolder");
    centre = ScreenOf(world.FindByPath("HeartAorta/Site/damagedValve"));
    radius = 215;
  } else {
    auto* artery = FindObjectOfType<HB_Artery>();
    if (!artery) return state.SkipWithError("the blockage popup did not open");
    artery->TapArtery(0);
    run(1.5f);
    carried = world.FindByPath("HeartAngina/Tray/Slot0/Vacuum");
    centre = ScreenOf(world.FindByPath("HeartAngina/CloseUps/CloseUp0"));
    radius = 420;
  }
  if (!carried) return state.SkipWithError("the tool to carry is missing");
  input.PointerDown(ScreenOf(carried));
  world.Frame(1.0 / 60);
  int frame = 0;
  for (auto _ : state) {
    // Along the artery and back (the blockage), round the ring (the valve).
    const float a = static_cast<float>(++frame) * 0.03f;
    input.PointerMove(valve ? Vec2{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}
                            : Vec2{centre.x + radius * std::sin(a) + 100, centre.y - 250});
    world.Frame(1.0 / 60);
  }
}
BENCHMARK(BM_PopupFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
