// One headless frame of a procedure level at its busiest, one case per row of
// the table below: BM_ProcedureLevelFrame/<Scene>/<moment>. Each case loads
// the level's scene, puts it straight into the moment (the view shown, the
// tool in hand) and then measures frames with the finger doing what a player
// does there.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "level_world.h"
#include "platform/engine/engine.h"
#include "platform/render/particle_system.h"
#include "procedure/framework/bottom_tray.h"
#include "procedure/framework/surgery_timer.h"
#include "procedure/framework/tools_manager.h"
#include "procedure/shared/fade_under_finger.h"
#include "procedure/transplant/heart_pipes.h"
#include "procedure/transplant/transplant_heart.h"
#include "surgery/draggable.h"
#include "shell/my_constants.h"
#include "screen_points.h"

namespace {

// A small circle about a point, one step a frame: a finger that keeps moving.
Vec2 Circle(Vec2 centre, float radius, int frame) {
  const float a = static_cast<float>(frame) * 0.08f;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// A long run outlasts a level's clock, which would end the level under the
// finger: the moments that run long wind it back, untimed.
bool ClockLow() { return SurgeryTimer::_surgeryTimer && SurgeryTimer::_surgeryTimer->timer < 30; }
void WindClockBack() {
  if (SurgeryTimer* clock = SurgeryTimer::_surgeryTimer) clock->timer = clock->totalTime;
}

struct Level : LevelWorld {
  ToolsManager* tools = nullptr;
  int renewals = 0;

  void Frame() { world.Frame(1.0 / 60); }
  GameObject* Find(const char* path) { return world.FindByPath(path); }
  // Hides the view shown and shows view n, makes tool t due and takes it in hand.
  void Prepare(int view, int tool) {
    for (GameObject* s : tools->scenes) s->SetActive(false);
    tools->scenes[view]->SetActive(true);
    tools->tool_no = tool;
    tools->EnableTool();
    tools->SelectTool(tools->tools[tool]);
    for (int i = 0; i < 90; ++i) Frame();
  }
  // The finger down on an object, for one frame.
  void PressOn(const GameObject* o) {
    input->PointerDown(ScreenOf(o));
    Frame();
  }
};

// Loads the scene and lets it reveal; false (with the reason in state) when it cannot.
bool Load(benchmark::State& state, Level& level, const std::string& scene) {
  if (!level.Load(scene, state)) return false;
  level.tools = ToolsManager::_instance;
  if (!level.tools) {
    state.SkipWithError(("the scene " + scene + " has no tool bar").c_str());
    return false;
  }
  return true;
}

// One measured moment: set up, then one call per measured frame (the frame
// number counts from 0); `renew` runs untimed whenever the moment would end.
struct Moment {
  const char* name;
  const char* scene;
  std::function<bool(benchmark::State&, Level&)> setUp;
  std::function<void(Level&, int)> frame;
  std::function<bool(Level&)> spent = [](Level&) { return false; };
  std::function<void(Level&)> renew = [](Level&) {};
  // What shows that the frames measured were the moment's: reported as counters.
  std::function<void(benchmark::State&, Level&)> report = [](benchmark::State&, Level&) {};
};

std::vector<Moment> Moments() {
  return {
      // The inserted tube carried over the arm towards the dish.
      {"ArmVeinBlockage/tube", "ArmVeinBlockage",
       [](benchmark::State& state, Level& l) {
         l.Prepare(0, 1);  // the forceps in hand have brought the tray in with the tube
         GameObject* tube = l.Find("Sub0/TrayAnchor/BottomTray/Tube");
         if (!tube || !tube->activeInHierarchy()) {
           state.SkipWithError("no tube in the tray");
           return false;
         }
         l.PressOn(tube);
         return true;
       },
       [](Level& l, int f) { l.input->PointerMove(ScreenOf(Circle({2.5f, 1.0f}, 1.0f, f))); },
       [](Level&) { return false; }, [](Level&) {},
       [](benchmark::State& state, Level& l) {
         GameObject* tube = l.Find("Sub0/TrayAnchor/BottomTray/Tube");
         state.counters["carried"] = tube->GetComponent<Draggable>()->carried;
       }},
      // The balloon blown up: the tube sliding away and the blood cells flowing again.
      {"ArmVeinBlockage/flow", "ArmVeinBlockage",
       [](benchmark::State& state, Level& l) {
         l.Prepare(1, 2);
         GameObject* balloon = l.Find("Sub1/Catheter/Balloon");
         GameObject* cells = l.Find("Sub1/BloodCells");
         if (!balloon || !cells) {
           state.SkipWithError("no balloon or blood cells in the vein");
           return false;
         }
         cells->SetActive(true);
         for (int i = 0; i < 300; ++i) l.Frame();  // the vein full of cells
         return true;
       },
       [](Level& l, int f) { l.input->PointerMove(ScreenOf(Circle({0.9f, 0}, 0.4f, f))); },
       [](Level&) { return false; }, [](Level&) {},
       [](benchmark::State& state, Level& l) {
         state.counters["cells"] = l.Find("Sub1/BloodCells")->GetComponent<ParticleSystem>()->particleCount();
       }},
      // The laser held on a plaque piece, burning it.
      {"HeartVeinBlockage/laser", "HeartVeinBlockage",
       [](benchmark::State& state, Level& l) {
         l.Prepare(2, 1);
         GameObject* piece = l.Find("Sub2/Plaque/Piece1");
         if (!piece || !piece->GetComponent<FadeUnderFinger>()) {
           state.SkipWithError("no plaque in the vessel");
           return false;
         }
         l.PressOn(piece);
         return true;
       },
       [](Level& l, int f) { l.input->PointerMove(ScreenOf(Circle({0, -0.3f}, 0.3f, f))); },
       [](Level& l) { return l.Find("Sub2/Plaque/Piece1")->GetComponent<FadeUnderFinger>()->obj_color.a < 0.35f; },
       [](Level& l) {
         auto* piece = l.Find("Sub2/Plaque/Piece1")->GetComponent<FadeUnderFinger>();
         piece->obj_color.a = 1;
         ++l.renewals;
       },
       [](benchmark::State& state, Level& l) { state.counters["burnt_through"] = l.renewals; }},
      // A stitch being drawn across the wound.
      {"HeartVeinBlockage/stitch", "HeartVeinBlockage",
       [](benchmark::State& state, Level& l) {
         l.Prepare(4, 5);
         GameObject* point = l.Find("Sub4/Stitching/Points/Point0A");
         if (!point) {
           state.SkipWithError("no stitch points on the wound");
           return false;
         }
         l.PressOn(point);
         return true;
       },
       [](Level& l, int f) { l.input->PointerMove(ScreenOf(Circle({0, -2.2f}, 0.5f, f))); },
       [](Level&) { return false; }, [](Level&) {},
       [](benchmark::State& state, Level& l) {
         state.counters["drawing"] = l.Find("Sub4/Stitching")->transform()->childCount() > 1;
       }},
      // The laser held on a deposit of the damaged vessel, burning it.
      {"Repair/laser", "Repair",
       [](benchmark::State& state, Level& l) {
         l.Prepare(1, 1);
         GameObject* deposit = l.Find("Sub1/Deposits/Deposit1");
         if (!deposit || !deposit->GetComponent<FadeUnderFinger>()) {
           state.SkipWithError("no deposit on the vessel");
           return false;
         }
         l.PressOn(deposit);
         return true;
       },
       [](Level& l, int f) { l.input->PointerMove(ScreenOf(Circle({-1.69f, -1.06f}, 0.2f, f))); },
       [](Level& l) {
         return l.Find("Sub1/Deposits/Deposit1")->GetComponent<FadeUnderFinger>()->obj_color.a < 0.35f || ClockLow();
       },
       [](Level& l) {
         auto* deposit = l.Find("Sub1/Deposits/Deposit1")->GetComponent<FadeUnderFinger>();
         if (deposit->obj_color.a < 0.35f) ++l.renewals;
         deposit->obj_color.a = 1;
         WindClockBack();
       },
       [](benchmark::State& state, Level& l) { state.counters["burnt_through"] = l.renewals; }},
      // The four tubes connected and the donor heart carried over them.
      {"Transplant/tubes", "Transplant",
       [](benchmark::State& state, Level& l) {
         l.Prepare(1, 2);
         if (BottomTray* tray = BottomTray::_instance) tray->TrayIn();  // the forceps bring the dish
         for (int i = 0; i < 60; ++i) l.Frame();
         GameObject* dish = l.Find("Sub1/TrayAnchor/BottomTray/tray");
         GameObject* old = l.Find("Sub1/BadHeart");
         GameObject* places = l.Find("Sub1/PipePlaces");
         GameObject* pipes = l.Find("Sub1/Pipes");
         if (!dish || !old || !places || !pipes || !old->GetComponent<TransplantHeart>()) {
           state.SkipWithError("no old heart, dish or tubes");
           return false;
         }
         // The old heart laid in the dish, then each tube plugged into its place.
         old->GetComponent<TransplantHeart>()->OnTriggerEnter2D(dish);
         for (int i = 0; i < 80; ++i) l.Frame();
         for (Transform* place : std::vector<Transform*>(places->transform()->children())) {
           if (pipes->transform()->childCount() == 0) break;
           pipes->transform()->GetChild(0)->gameObject()->GetComponent<HeartPipes>()->OnTriggerEnter2D(place->gameObject());
           for (int i = 0; i < 30; ++i) l.Frame();
         }
         for (int i = 0; i < 90; ++i) l.Frame();  // the tray brings the donor heart
         GameObject* heart = l.Find("Sub1/TrayAnchor/BottomTray/DonorHeart");
         if (!heart || !heart->activeInHierarchy()) {
           state.SkipWithError("the donor heart was not offered");
           return false;
         }
         l.input->PointerDown(ScreenOf({heart->transform()->position().x, heart->transform()->position().y}));
         for (int i = 0; i < 20; ++i) l.Frame();
         return true;
       },
       // Round over the tubes, clear of the heart's place.
       [](Level& l, int f) { l.input->PointerMove(ScreenOf(Circle({2.5f, 0}, 1.5f, f))); },
       [](Level&) { return ClockLow(); }, [](Level&) { WindClockBack(); },
       [](benchmark::State& state, Level& l) {
         int in = 0;
         for (Transform* place : l.Find("Sub1/PipePlaces")->transform()->children()) in += place->childCount() > 1;
         GameObject* heart = l.Find("Sub1/TrayAnchor/BottomTray/DonorHeart");
         state.counters["tubes_in"] = in;
         state.counters["heart_in_hand"] = heart && heart->CompareTag("MoveTool");
       }},
      // A stitch being drawn across the repaired wound.
      {"Repair/stitch", "Repair",
       [](benchmark::State& state, Level& l) {
         l.Prepare(2, 3);
         GameObject* point = l.Find("Sub2/Stitching/Points/Point1A");
         if (!point) {
           state.SkipWithError("no stitch points on the wound");
           return false;
         }
         l.PressOn(point);
         return true;
       },
       [](Level& l, int f) { l.input->PointerMove(ScreenOf(Circle({0, -1.4f}, 0.9f, f))); },
       [](Level&) { return ClockLow(); }, [](Level&) { WindClockBack(); },
       [](benchmark::State& state, Level& l) { state.counters["drawing"] = l.Find("Sub2/Stitching/Line") != nullptr; }},
  };
}

void BM_ProcedureLevelFrame(benchmark::State& state, const Moment& moment) {
  Level level;
  if (!Load(state, level, moment.scene) || !moment.setUp(state, level)) return;
  int frame = 0;
  for (auto _ : state) {
    moment.frame(level, ++frame);
    level.Frame();
    if (moment.spent(level)) {
      state.PauseTiming();
      moment.renew(level);
      state.ResumeTiming();
    }
  }
  moment.report(state, level);
  MyConstants::IS_GAME_RUNNING = true;
}

const bool registered = [] {
  static const std::vector<Moment> moments = Moments();
  for (const Moment& m : moments)
    benchmark::RegisterBenchmark((std::string("BM_ProcedureLevelFrame/") + m.name).c_str(),
                                 [&m](benchmark::State& s) { BM_ProcedureLevelFrame(s, m); })
        ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
