// One headless frame of a procedure level at its busiest, one case per level
// and moment: the laser held on a deposit, the transplant's tubes connected
// with the donor heart carried over them, a stitch being drawn across the
// wound. Each case loads its scene as the game does, brings it to that moment
// through the scene's own behaviours, and then measures the frames that follow.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "level_world.h"
#include "platform/engine/engine.h"
#include "procedure/framework/surgery_timer.h"
#include "procedure/framework/tools_manager.h"
#include "procedure/shared/fade_under_finger.h"
#include "procedure/transplant/heart_pipes.h"
#include "procedure/transplant/transplant_heart.h"
#include "shell/my_constants.h"

namespace {

Vec2 ScreenOf(Vec3 world) { return {960 + world.x * 100, 540 + world.y * 100}; }

struct Level {
  World& world;
  InputModule& input;
  ToolsManager& tools;
  GameObject* Find(const std::string& path) const { return world.FindByPath(path); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60);
  }
  // Straight to sub-scene `view` with tool `tool` due and selected.
  void Open(int view, int tool) {
    for (GameObject* s : tools.scenes) s->SetActive(false);
    tools.tool_no = tool;
    tools.EnableTool();
    tools.scenes[view]->SetActive(true);
    Frames(2);  // the view's behaviours start
    tools.SelectTool(tools.tools[tool]);
    Frames(2);
  }
};

struct Case {
  const char* name;
  const char* scene;
  // Brings the level to its moment; returns an error text, empty when ready.
  std::function<std::string(Level&)> setup;
  // Moves the finger for frame `frame`; may pause timing to start a cycle over.
  std::function<void(Level&, int frame, benchmark::State&)> drive;
  // What the last frame shows, as a counter that proves the moment held.
  const char* check = nullptr;
  std::function<double(Level&)> measure;
};

// A small loop of the finger about a point, so a held press keeps dragging.
Vec3 Around(Vec3 at, int frame, float radius) {
  const float a = static_cast<float>(frame) * 0.2f;
  return at + Vec3{radius * std::cos(a), radius * std::sin(a), 0};
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"Repair/laser_on_deposit", "Repair",
       [](Level& l) -> std::string {
         l.Open(1, 1);
         GameObject* d = l.Find("Sub1/Deposits/Deposit1");
         if (!d || !d->GetComponent<FadeUnderFinger>()) return "no deposit";
         l.input.PointerDown(ScreenOf(d->transform()->position()));
         return {};
       },
       [](Level& l, int frame, benchmark::State& state) {
         GameObject* d = l.Find("Sub1/Deposits/Deposit1");
         if (frame % 50 == 0) {
           // Before the deposit is gone: lift, give it back its opacity, press again.
           state.PauseTiming();
           l.input.PointerUp();
           l.Frames(1);
           auto* piece = d->GetComponent<FadeUnderFinger>();
           state.counters["alpha_burnt_per_hold"] += 1 - piece->obj_color.a;
           state.counters["holds"] += 1;
           piece->obj_color.a = 1;
           piece->obj->SetColor(piece->obj_color);
           l.input.PointerDown(ScreenOf(d->transform()->position()));
           state.ResumeTiming();
         }
         l.input.PointerMove(ScreenOf(Around(d->transform()->position(), frame, 0.2f)));
       }},
      {"Transplant/tubes_connected", "Transplant",
       [](Level& l) -> std::string {
         l.Open(1, 2);
         GameObject* places = l.Find("Sub1/PipePlaces");
         GameObject* pipes = l.Find("Sub1/Pipes");
         if (!places || !pipes || pipes->transform()->childCount() != places->transform()->childCount())
           return "no tubes";
         // The old heart laid in the dish, then each tube plugged into its place.
         GameObject* dish = l.Find("Sub1/TrayAnchor/BottomTray/tray");
         GameObject* old = l.Find("Sub1/BadHeart");
         if (!dish || !old || !old->GetComponent<TransplantHeart>()) return "no old heart or dish";
         l.Frames(60);
         old->GetComponent<TransplantHeart>()->OnTriggerEnter2D(dish);
         l.Frames(80);
         for (int i = 0; i < places->transform()->childCount(); ++i) {
           GameObject* place = places->transform()->GetChild(i)->gameObject();
           pipes->transform()->GetChild(0)->gameObject()->GetComponent<HeartPipes>()->OnTriggerEnter2D(place);
           l.Frames(30);
         }
         l.Frames(90);  // the tray brings the donor heart
         GameObject* heart = l.Find("Sub1/TrayAnchor/BottomTray/DonorHeart");
         if (!heart || !heart->activeInHierarchy())
           return "the donor heart was not offered";
         l.input.PointerDown(ScreenOf(heart->transform()->position()));
         l.Frames(20);
         return {};
       },
       [](Level& l, int frame, benchmark::State&) {
         // The heart carried round over the tubes, clear of its place.
         l.input.PointerMove(ScreenOf(Around({2.5f, 0, 0}, frame, 1.5f)));
       },
       "tubes_in_and_heart_in_hand",
       [](Level& l) {
         int in = 0;
         for (Transform* place : l.Find("Sub1/PipePlaces")->transform()->children()) in += place->childCount() > 1;
         GameObject* heart = l.Find("Sub1/TrayAnchor/BottomTray/DonorHeart");
         return heart && heart->CompareTag("MoveTool") && in == 4 ? 1.0 : 0.0;
       }},
      {"Repair/stitching", "Repair",
       [](Level& l) -> std::string {
         l.Open(2, 3);
         GameObject* point = l.Find("Sub2/Stitching/Points/Point1A");
         if (!point) return "no stitch points";
         l.Frames(1);
         l.input.PointerDown(ScreenOf(point->transform()->position()));
         l.Frames(2);
         return {};
       },
       [](Level& l, int frame, benchmark::State&) {
         // The stitch follows the finger back and forth across the wound.
         l.input.PointerMove(ScreenOf(Around({0, -1.4f, 0}, frame, 0.9f)));
       },
       "stitch_drawn", [](Level& l) { return l.Find("Sub2/Stitching/Line") ? 1.0 : 0.0; }},
  };
  return cases;
}

void BM_ProcedureLevelFrame(benchmark::State& state, const Case& c) {
  LevelWorld lw;
  World& world = lw.world;
  InputModule& input = *lw.input;
  if (!lw.Load(c.scene, state)) return;  // revealed, the first tool due
  ToolsManager* tools = ToolsManager::_instance;
  if (!tools || tools->scenes.size() < 3) {
    state.SkipWithError("the scene has no tool bar or views");
    return;
  }
  Level level{world, input, *tools};
  if (std::string error = c.setup(level); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    c.drive(level, ++frame, state);
    world.Frame(1.0 / 60);
    if (frame % 3600 == 0 && SurgeryTimer::_surgeryTimer) {
      // A long run outlasts the level's clock: wind it back, as if just started.
      state.PauseTiming();
      SurgeryTimer::_surgeryTimer->timer = SurgeryTimer::_surgeryTimer->totalTime;
      state.ResumeTiming();
    }
  }
  if (state.counters.count("holds") && state.counters["holds"] > 0) {
    state.counters["alpha_burnt_per_hold"] = state.counters["alpha_burnt_per_hold"] / state.counters["holds"];
    state.counters.erase("holds");
  }
  if (c.check) state.counters[c.check] = c.measure(level);
  if (!MyConstants::IS_GAME_RUNNING) state.SkipWithError("the level ended while it was measured");
  MyConstants::IS_GAME_RUNNING = true;
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : Cases())
    benchmark::RegisterBenchmark((std::string("BM_ProcedureLevelFrame/") + c.name).c_str(),
                                 [&c](benchmark::State& s) { BM_ProcedureLevelFrame(s, c); })
        ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
