#include "open_heart_test_support.h"

#include "character_surgery/open_heart/hs_tools.h"
#include "platform/audio/audio_world.h"
#include "platform/store/store.h"
#include "shell/my_constants.h"

namespace character_test {

OpenHeartScene::OpenHeartScene() : library_(VENTRICLE_CONTENT_DIR), input_(world_.Module<InputModule>()) {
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

void OpenHeartScene::Load(const std::string& scene, int character) {
  MyConstants::CHAR_NO = character;
  ASSERT_TRUE(world_.scenes().LoadSceneNow(scene)) << scene;
  Frame();
  ASSERT_NE(FindObjectOfType<HS_Tools>(), nullptr);
}

void OpenHeartScene::Run(float seconds) {
  const int frames = static_cast<int>(seconds * 60 + 0.5f);
  for (int i = 0; i < frames; ++i) Frame();
}

GameObject* OpenHeartScene::Obj(const std::string& path) {
  GameObject* o = world_.FindByPath(path);
  EXPECT_NE(o, nullptr) << path;
  return o;
}

HS_Tools& OpenHeartScene::Director() { return *FindObjectOfType<HS_Tools>(); }

GameObject* OpenHeartScene::Tool(int slot) {
  GameObject* s = Director().tools.at(static_cast<size_t>(slot));
  return s->transform()->GetChild(0)->gameObject();
}

}  // namespace character_test
