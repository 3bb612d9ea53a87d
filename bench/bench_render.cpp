// Drawing 500 textured, turned sprites offscreen at 1920 x 1080: through the
// engine (sprite renderers in a world, the draw list, the painter) and as
// the same 500 quads handed straight to SDL_RenderGeometry on the same kind
// of renderer, so the engine's cost reads as a ratio of the two.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "level_world.h"
#include "platform/engine/data_dir.h"

#include "platform/assets/resources.h"
#include "platform/assets/sprite.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/offscreen_backend.h"
#include "platform/render/painter.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"

namespace {

constexpr int kSprites = 500;
constexpr int kWidth = 1920, kHeight = 1080;
const char* kToolPictures[] = {"Procedure/tools/knife/icon", "Procedure/tools/scissors/icon", "Procedure/tools/forcep/icon",
                           "Procedure/tools/needle/icon", "Procedure/tools/clamp/icon"};

// Where sprite i sits: a grid over the view with a turn and a size of its own.
struct Placement {
  Vec3 position;
  float degrees;
  float scale;
};
Placement PlacementOf(int i) {
  const int columns = 25;
  const float x = -8.6f + 17.2f * static_cast<float>(i % columns) / (columns - 1);
  const float y = -4.8f + 9.6f * static_cast<float>(i / columns) / (kSprites / columns - 1);
  return {{x, y, 0}, static_cast<float>((i * 37) % 360), 0.6f + 0.2f * static_cast<float>(i % 3)};
}

struct Scene {
  World world;
  OffscreenBackend backend{kWidth, kHeight};
  Scene() {
    Log::SetEcho(false);
    Screen::SetSize(kWidth, kHeight);
    Resources::SetContentRoot(VENTRICLE_CONTENT_DIR);
    GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    for (int i = 0; i < kSprites; ++i) {
      const Placement p = PlacementOf(i);
      GameObject* o = world.CreateObject("Tool");
      o->transform()->SetPosition(p.position);
      o->transform()->SetLocalEulerAngles({0, 0, p.degrees});
      o->transform()->SetLocalScale({p.scale, p.scale, 1});
      o->AddComponent<SpriteRenderer>()->sprite = Resources::LoadSprite(kToolPictures[i % 5]);
    }
    world.Module<RenderWorld>().SetBackend(&backend);
  }
  ~Scene() { world.Module<RenderWorld>().SetBackend(nullptr); }
};

void BM_RenderFrame(benchmark::State& state) {
  Scene scene;
  RenderWorld& render = scene.world.Module<RenderWorld>();
  render.RenderNow();  // textures made once, as in the first frame of a scene
  for (auto _ : state) render.RenderNow();
  state.counters["calls"] = scene.backend.painter().geometryCalls();
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// The draw list alone: the engine's share of a frame, without painting.
void BM_BuildDrawList(benchmark::State& state) {
  Scene scene;
  RenderWorld& render = scene.world.Module<RenderWorld>();
  DrawList list;
  for (auto _ : state) {
    render.BuildDrawList(list, kWidth, kHeight);
    benchmark::DoNotOptimize(list.commands().data());
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_RenderFrameBareSDL(benchmark::State& state) {
  Log::SetEcho(false);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // The same pictures at the same raster sizes as the engine picks.
  std::vector<SDL_Texture*> textures;
  std::vector<Vec2> sizes;
  const float pixelsPerUnit = kHeight / 10.8f;
  for (int t = 0; t < 5; ++t) {
    Sprite* sprite = Resources::LoadSprite(kToolPictures[t]);
    int w = 0, h = 0;
    const Vec2 drawn = sprite->size() * (pixelsPerUnit * 0.8f);
    TextureBucket(sprite->pixelSize(), drawn, 4096, w, h);
    std::string error;
    SDL_Surface* s = sprite->Rasterise(w, h, error);
    textures.push_back(MakeTexture(renderer, s));
    SDL_FreeSurface(s);
    sizes.push_back(sprite->size());
  }
  std::vector<SDL_Vertex> quads(4 * kSprites);
  for (int i = 0; i < kSprites; ++i) {
    const Placement p = PlacementOf(i);
    const float c = std::cos(p.degrees * kDeg2Rad), s = std::sin(p.degrees * kDeg2Rad);
    const Vec2 half = sizes[i % 5] * (0.5f * p.scale);
    const float cx[4] = {-half.x, half.x, half.x, -half.x}, cy[4] = {-half.y, -half.y, half.y, half.y};
    const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
    for (int k = 0; k < 4; ++k) {
      const float wx = p.position.x + c * cx[k] - s * cy[k], wy = p.position.y + s * cx[k] + c * cy[k];
      quads[4 * i + k] = SDL_Vertex{{kWidth / 2.0f + wx * pixelsPerUnit, kHeight / 2.0f - wy * pixelsPerUnit},
                                    {255, 255, 255, 255}, {u[k], v[k]}};
    }
  }
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 31, 31, 41, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < kSprites; ++i) SDL_RenderGeometry(renderer, textures[i % 5], &quads[4 * i], 4, order, 6);
    SDL_RenderFlush(renderer);
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_RenderFrameBareSDL)->Unit(benchmark::kMillisecond);

// The data folder of the screenshot benchmarks, removed when the program ends.
struct ShotFolder {
  std::string path = (std::filesystem::temp_directory_path() / ("ventricle-bench-shot-" + std::to_string(getpid()))).string();
  ShotFolder() { DataDir::Set(path); }
  ~ShotFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

struct ShotLevel {
  LevelWorld level;
  OffscreenBackend backend{1920, 1080};
  std::string folder;
  RenderWorld& render = level.world.Module<RenderWorld>();

  explicit ShotLevel(benchmark::State& state) {
    static ShotFolder shared;
    folder = shared.path;
    if (!level.Load("Aorta", state)) return;
    render.SetBackend(&backend);
    loaded = Shoot();  // rasterises every picture once, into the cache
    if (!loaded) state.SkipWithError("the first screenshot could not be written");
  }
  ~ShotLevel() { render.SetBackend(nullptr); }
  void Request() {
    render.RequestScreenshot(folder + "/shot.png");
    render.RenderNow();
  }
  bool Written() {
    std::string error;
    return render.ScreenshotWritten(error);
  }
  bool Shoot() {
    Request();
    return Written();
  }
  void ForgetTextures() { backend.painter().textures().ForgetUnused(LONG_MAX); }
  bool loaded = false;
};

// One screenshot of the aorta level as it opens (the patient, the tool bar,
// the monitor) at 1920 x 1080 on the offscreen backend, the pictures already
// rasterised into the data folder's picture cache. Argument 0: the textures
// are still held from the shot before (the same view shot again); 1: they are
// let go before each shot, so every picture is read back from the cache on
// disk, as when a play script shoots a view for the first time.
// With writerTimed false the writer thread's part (the PNG encoded and
// written) is waited for outside the timing: the main thread's share.
void ShootEachIteration(benchmark::State& state, bool writerTimed) {
  ShotLevel shot(state);
  if (!shot.loaded) return;
  const bool fromDisk = state.range(0) != 0;
  for (auto _ : state) {
    if (fromDisk) {
      state.PauseTiming();
      shot.ForgetTextures();
      state.ResumeTiming();
    }
    shot.Request();
    if (!writerTimed) state.PauseTiming();
    const bool ok = shot.Written();
    if (!writerTimed) state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("a screenshot could not be written");
      break;
    }
  }
}

// The whole screenshot: drawn, read back, encoded and written to its file.
void BM_Screenshot(benchmark::State& state) { ShootEachIteration(state, true); }
BENCHMARK(BM_Screenshot)->ArgName("from_disk")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The main thread's share: the frame drawn and read back.
void BM_ScreenshotMainThread(benchmark::State& state) { ShootEachIteration(state, false); }
BENCHMARK(BM_ScreenshotMainThread)->ArgName("from_disk")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
