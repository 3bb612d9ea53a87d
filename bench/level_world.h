#pragma once
// A headless world with the game's content, as the level benchmarks need it:
// the build's scenes installed, input, sound and drawing modules (no backend:
// frames draw nothing), and pointer events going to the sprite drawn on top.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/audio/audio_world.h"
#include "platform/engine/engine.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics2d.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_file/scene_library.h"

struct LevelWorld {
  World world;
  SceneLibrary library{VENTRICLE_CONTENT_DIR};
  InputModule* input = nullptr;

  LevelWorld() {
    Log::SetEcho(false);
    Application::SetHeadless(true);
    Screen::SetSize(1920, 1080);
    std::vector<std::string> errors;
    library.LoadBuildOrder(errors);
    library.Install(world);
    input = &world.Module<InputModule>();
    world.Module<AudioWorld>();
    world.Module<RenderWorld>();
    Physics2D::SetSortKey([](const GameObject* o) {
      const SpriteRenderer* s = o->GetComponent<SpriteRenderer>();
      return s ? s->sortingOrder : 0;
    });
  }

  // Loads the scene and runs the 2.5 s of its reveal; false (and the
  // benchmark skipped with the reason) when it cannot be loaded.
  bool Load(const std::string& scene, benchmark::State& state) {
    if (!world.scenes().LoadSceneNow(scene)) {
      const auto lines = Log::Lines();
      state.SkipWithError(("the " + scene + " scene could not be loaded: " + (lines.empty() ? std::string() : lines.back())).c_str());
      return false;
    }
    for (int i = 0; i < 150; ++i) world.Frame(1.0 / 60);
    return true;
  }
};
