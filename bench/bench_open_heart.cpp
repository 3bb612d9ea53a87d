// One headless frame of level 4 at its busiest: the chest open and breathing,
// the repaired heart beating, the heart-lung machine running with its pipes in,
// and a tool carried round over the patient by the finger.
#include <benchmark/benchmark.h>

#include <cmath>

#include "character_surgery/open_heart/heart_animation.h"
#include "character_surgery/open_heart/hs_heart_machine.h"
#include "character_surgery/open_heart/hs_tools.h"
#include "level_world.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "shell/my_constants.h"
#include "screen_points.h"

namespace {

// The finger's way round the chest, clear of the bandage places (which are
// not out yet) and of the tray: a loop of 250 pixels about the chest.
Vec2 Loop(int frame) {
  const float a = static_cast<float>(frame) * 0.05f;
  return {920 + 250 * std::cos(a), 510 + 250 * std::sin(a)};
}

void BM_OpenHeartFrame(benchmark::State& state) {
  Store::Open(":memory:");
  LevelWorld level;
  World& world = level.world;
  InputModule& input = *level.input;
  MyConstants::CHAR_NO = 3;
  if (!world.scenes().LoadSceneNow("HeartSurgery_Super")) {
    state.SkipWithError("the HeartSurgery_Super scene could not be loaded");
    return;
  }
  for (int i = 0; i < 120; ++i) world.Frame(1.0 / 60);

  HS_Tools* tools = FindObjectOfType<HS_Tools>();
  auto* heart = FindObjectOfType<Heart_Animation>();
  GameObject* machineObject = world.FindByPath("Game/Machine");
  GameObject* wound = world.FindByPath("Game/Patient/OpenWound");
  if (!tools || !heart || !machineObject || !wound) {
    state.SkipWithError("the scene lacks its director, heart, machine or wound");
    return;
  }
  // The chest wide open, the heart fresh and beating, the machine in and running.
  wound->GetComponent<Image>()->rectTransform()->SetSizeDelta({603, 640});
  heart->ReplaceFreshHeart();
  auto* machine = machineObject->GetComponent<HS_HeartMachine>();
  machine->StartCoroutine(machine->BringMachine(0));
  machine->InvokeRepeating("MachineRun", 0.5f, 0.5f);
  for (int n = 1; n < 4; ++n) machine->BringPipe(n);
  // The bandage in hand.
  tools->StartCoroutine(tools->BringTools_3());
  for (int i = 0; i < 120; ++i) world.Frame(1.0 / 60);
  tools->EnableTool(13);
  GameObject* bandage = world.FindByPath("Game/Cart/Slot13/Bandage");
  if (!bandage) {
    state.SkipWithError("the scene has no bandage");
    return;
  }
  input.PointerDown(ScreenOf(bandage));
  world.Frame(1.0 / 60);
  int frame = 0;
  for (auto _ : state) {
    input.PointerMove(Loop(++frame));
    world.Frame(1.0 / 60);
  }
  state.counters["carried"] = bandage->CompareTag("MoveToolTag") && bandage->transform()->localScale().x == 1 ? 1 : 0;
}
BENCHMARK(BM_OpenHeartFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
