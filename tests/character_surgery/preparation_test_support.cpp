#include "preparation_test_support.h"

#include "character_surgery/preparation/g1_manager.h"
#include "platform/audio/audio_world.h"
#include "platform/store/store.h"

namespace character_test {

PreparationScene::PreparationScene() : library_(VENTRICLE_CONTENT_DIR), input_(world_.Module<InputModule>()) {
  Log::SetEcho(false);
  Store::Open(":memory:");
  Application::SetHeadless(true);
  Screen::SetSize(1920, 1080);
  Time::SetTimeScale(1);
  world_.Module<AudioWorld>();
  std::vector<std::string> errors;
  library_.LoadBuildOrder(errors);
  library_.Install(world_);
}

void PreparationScene::Load(const std::string& scene) {
  ASSERT_TRUE(world_.scenes().LoadSceneNow(scene)) << scene;
  ASSERT_NE(G1_Manager::instance.Get(), nullptr);
}

void PreparationScene::Run(float seconds) {
  const int frames = static_cast<int>(seconds * 60 + 0.5f);
  for (int i = 0; i < frames; ++i) Frame();
}

GameObject* PreparationScene::Obj(const std::string& path) {
  GameObject* o = world_.FindByPath(path);
  EXPECT_NE(o, nullptr) << path;
  return o;
}

G1_Manager& PreparationScene::Manager() { return *G1_Manager::instance.Get(); }

GameObject* PreparationScene::Tool(int slot) {
  return Manager().tools.at(static_cast<size_t>(slot));
}

Vec2 PreparationScene::ScreenOf(const GameObject* o) {
  const Vec3 p = o->transform()->position();
  return {960 + p.x * 100, 540 + p.y * 100};
}

void PreparationScene::MoveTo(Vec2 screen, float seconds) {
  const int steps = std::max(1, static_cast<int>(seconds * 60));
  const Vec2 from = finger_;
  for (int i = 1; i <= steps; ++i) {
    finger_ = from + (screen - from) * (static_cast<float>(i) / static_cast<float>(steps));
    input_.PointerMove(finger_);
    Frame();
  }
}

void PreparationScene::OpenToolBox() {
  Run(0.5f);
  Manager().TapToolBox();
  Run(1);
  ASSERT_TRUE(Tool(0)->CompareTag("MoveTool"));
}

}  // namespace character_test
