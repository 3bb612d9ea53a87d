/*
 * Prepares the process-wide settings, then installs the shipped scenes into the test's world,
 * which advances in fixed frames of 1/60 s.
 */
#include "shipped_scene_support.h"

#include "platform/audio/audio_world.h"
#include "platform/store/store.h"

namespace character_test {

ShippedScene::ShippedScene() : library_(VENTRICLE_CONTENT_DIR), input_(world_.Module<InputModule>()) {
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

void ShippedScene::Run(float seconds) {
  // Adding a half rounds to the nearest frame, so a float product just under a whole number loses
  // no frame.
  const int frames = static_cast<int>(seconds * 60 + 0.5f);
  for (int i = 0; i < frames; ++i) Frame();
}

GameObject* ShippedScene::Obj(const std::string& path) {
  GameObject* o = world_.FindByPath(path);
  EXPECT_NE(o, nullptr) << path;
  return o;
}

}  // namespace character_test
