// A busy scene read from its file: one headless frame of it, and loading and
// starting it, with its pictures already read.
//
// The scene has 500 objects: a camera, a canvas with 98 pictures and labels,
// 100 trigger colliders of which 20 sweep back and forth across the others,
// and 300 sprites in 20 groups. 200 tween components run all the time: the 20
// sweeps, pulses and turns of sprites, fades of pictures. The sweeping
// colliders count their trigger contacts (a few begin every frame).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/store_commit.h"
#include "platform/audio/audio_world.h"
#include "platform/engine/engine.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics_world.h"
#include "platform/render/offscreen_backend.h"
#include "platform/render/render_world.h"
#include "platform/scene_file/scene_library.h"
#include "platform/store/store.h"
#include "platform/tween/ui_tween.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kColliders = 100, kMovingColliders = 20;
constexpr int kGroups = 20, kSpritesPerGroup = 14;
constexpr int kUiObjects = 98;
constexpr int kPulses = 90, kTurns = 45, kFades = 45;
const char* const kScenePictures[] = {"Aorta/tray/valve", "Aorta/tray/dish", "Procedure/tools/knife/hand", "Procedure/marks/tick",
                                 "Shared/Services/star_filled", "Procedure/toolbar/slot"};

// Counts what the sweeping colliders touch, so contacts reach behaviours as in a level.
class ContactCount : public Behaviour {
  VT_COMPONENT(ContactCount, Behaviour)
  static long enters;
  void OnTriggerEnter2D(GameObject*) override { ++enters; }
};
long ContactCount::enters = 0;
VT_REGISTER(ContactCount)

json Vec(float x, float y, float z = 0) { return json::array({x, y, z}); }

json Sprite(const std::string& name, int i, json position) {
  return {{"name", name},
          {"transform", {{"localPosition", std::move(position)}}},
          {"components", json::array({{{"type", "SpriteRenderer"}, {"sprite", kScenePictures[i % 6]}, {"sortingOrder", i % 7}}})}};
}

json BenchScene() {
  json objects = json::array();
  objects.push_back({{"name", "Main Camera"},
                     {"tag", "MainCamera"},
                     {"transform", {{"localPosition", Vec(0, 0, -10)}}},
                     {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 5.4}}})}});

  // Colliders on a 10 x 10 grid; the first row sweeps across the grid and back.
  for (int i = 0; i < kColliders; ++i) {
    const float x = -8.1f + 1.8f * static_cast<float>(i % 10), y = -4.5f + static_cast<float>(i / 10);
    json o = Sprite("Collider " + std::to_string(i), i, Vec(x, y));
    o["tag"] = i % 2 ? "Target" : "Untagged";
    o["components"].push_back({{"type", "BoxCollider2D"}, {"size", {1.2, 0.8}}, {"isTrigger", true}});
    if (i < kMovingColliders) {
      o["components"].push_back({{"type", "TweenPosition"}, {"from", Vec(x, y)}, {"to", Vec(x + 1.8f, y + 9.0f)},
                                 {"duration", 1.0 + 0.1 * (i % 5)}, {"style", "pingPong"}, {"easing", "easeInOutSine"}});
      o["components"].push_back({{"type", "ContactCount"}});
    }
    objects.push_back(std::move(o));
  }

  int pulses = 0, turns = 0;
  for (int g = 0; g < kGroups; ++g) {
    json group = {{"name", "Group " + std::to_string(g)},
                  {"transform", {{"localPosition", Vec(-9.0f + 0.9f * static_cast<float>(g), 0)}}},
                  {"children", json::array()}};
    for (int k = 0; k < kSpritesPerGroup; ++k) {
      const int i = g * kSpritesPerGroup + k;
      json s = Sprite("Sprite " + std::to_string(i), i, Vec(0, -4.0f + 0.6f * static_cast<float>(k)));
      if (k % 3 == 0 && pulses < kPulses) {
        ++pulses;
        s["components"].push_back({{"type", "TweenScale"}, {"from", Vec(1, 1, 1)}, {"to", Vec(1.2f, 1.2f, 1)},
                                   {"duration", 0.6}, {"style", "pingPong"}});
      } else if (k % 3 == 1 && turns < kTurns) {
        ++turns;
        s["components"].push_back({{"type", "TweenRotation"}, {"from", Vec(0, 0, 0)}, {"to", Vec(0, 0, 360)},
                                   {"duration", 2.0}, {"style", "loop"}});
      }
      group["children"].push_back(std::move(s));
    }
    objects.push_back(std::move(group));
  }

  json canvas = {{"name", "Canvas"},
                 {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                 {"components", json::array({{{"type", "Canvas"}, {"sortingOrder", 10}}})},
                 {"children", json::array()}};
  for (int i = 0; i < kUiObjects; ++i) {
    json rect = {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}},
                 {"anchoredPosition", {60 + 130 * (i % 14), 60 + 150 * (i / 14)}}, {"sizeDelta", {110, 110}}};
    json e = {{"name", "Element " + std::to_string(i)}, {"rect", std::move(rect)}};
    if (i % 2 == 0) {
      e["components"] = json::array({{{"type", "Image"}, {"sprite", kScenePictures[i % 6]}}});
      if (i / 2 < kFades)
        e["components"].push_back({{"type", "TweenAlpha"}, {"from", 1}, {"to", 0.3}, {"duration", 0.8}, {"style", "pingPong"}});
    } else {
      e["components"] = json::array({{{"type", "Text"}, {"text", "Label " + std::to_string(i)}, {"fontSize", 28}}});
    }
    canvas["children"].push_back(std::move(e));
  }
  objects.push_back(std::move(canvas));
  return {{"objects", std::move(objects)}};
}

// The scene file and the store, in a folder of this run, gone at exit.
struct BenchFolder {
  fs::path dir = fs::temp_directory_path() / ("ventricle-bench-scene-" + std::to_string(getpid()));
  BenchFolder() {
    fs::create_directories(dir);
    std::ofstream(dir / "EngineBench.json") << BenchScene().dump(1);
    Store::Open((dir / "prefs.db").string());
  }
  ~BenchFolder() {
    Store::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

const BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

// The headless game's world: the same modules as the program, drawing offscreen
// only when asked, with the content and the bench scene in its build.
struct BenchGame {
  SceneLibrary library{VENTRICLE_CONTENT_DIR};
  OffscreenBackend backend{1920, 1080};
  World world;
  bool ok = false;

  BenchGame() {
    Log::SetEcho(false);
    Screen::SetSize(1920, 1080);
    library.AddSceneFolder(Folder().dir.string());
    std::vector<std::string> errors;
    if (!library.LoadBuildOrder(errors)) return;
    library.Install(world);
    world.Module<StoreCommitModule>();
    world.Module<InputModule>();
    world.Module<AudioWorld>();
    world.Module<RenderWorld>().SetBackend(&backend);
    ok = Load();
  }
  ~BenchGame() { world.Module<RenderWorld>().SetBackend(nullptr); }

  // Loads the scene and runs the frame that starts it.
  bool Load() {
    if (!world.scenes().LoadSceneNow("EngineBench")) return false;
    world.Frame(kFrame);
    return true;
  }

  // The scene as it should be; an empty text when it is.
  std::string Check() {
    if (!ok) return "the bench scene did not load";
    const size_t objects = world.AllObjects().size();
    const size_t colliders = world.Module<PhysicsWorld>().colliderCount();
    int tweens = 0;
    for (UiTween* t : world.FindObjectsOfType<UiTween>())
      if (t->isActiveAndEnabled()) ++tweens;
    if (objects != 500 || colliders != 100 || tweens != 200)
      return std::to_string(objects) + " objects, " + std::to_string(colliders) + " colliders, " + std::to_string(tweens) +
             " running tweens";
    return "";
  }
};

void BM_SceneFrame(benchmark::State& state) {
  BenchGame game;
  // Past the first sweeps, so contacts begin and end as in a running level.
  for (int i = 0; i < 120; ++i) game.world.Frame(kFrame);
  if (const std::string problem = game.Check(); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  const long entersBefore = ContactCount::enters;
  for (auto _ : state) game.world.Frame(kFrame);
  state.counters["objects"] = static_cast<double>(game.world.AllObjects().size());
  state.counters["enters/frame"] =
      static_cast<double>(ContactCount::enters - entersBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

void BM_SceneLoad(benchmark::State& state) {
  BenchGame game;  // its first load reads every picture once
  if (const std::string problem = game.Check(); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  for (auto _ : state) {
    if (!game.Load()) {
      state.SkipWithError("the bench scene did not load again");
      return;
    }
  }
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
