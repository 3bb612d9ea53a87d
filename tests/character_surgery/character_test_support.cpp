/*
 * Sets up the world that a character test starts from and drives it at 60 frames a second. The
 * constructor first puts the static settings into a known state, then gives the world scenes that
 * build nothing, a camera and a canvas. Objects made by Prefab and MakeUi hang under that canvas
 * unless a parent is given.
 */
#include "character_test_support.h"

#include "platform/render/camera.h"
#include "platform/store/store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "shell/exit.h"
#include "shell/my_constants.h"

namespace character_test {

// input_ refers into world_, so world_ has to stay declared before it.
CharacterTest::CharacterTest() : library_(VENTRICLE_CONTENT_DIR), input_(world_.Module<InputModule>()) {
  Log::SetEcho(false);
  Store::Open(":memory:");
  Application::SetHeadless(true);
  Screen::SetSize(1920, 1080);
  Time::SetTimeScale(1);
  Exit::stopAtLoading = false;
  MyConstants::IS_GAME_RUNNING = true;
  world_.scenes().SetBuildOrder({"Splash", "SelectionScreen", "Level"});
  // A load needs no scene file, since each name gets an empty builder; the listener below records
  // the name.
  world_.scenes().SetPreparer([](const std::string&, std::string&) { return SceneBuilder([](World&) {}); });
  world_.scenes().AddLoadedListener([this](const std::string& scene) { loads_.push_back(scene); });

  GameObject* camera = world_.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({0, 0, -10});
  camera->AddComponent<Camera>();
  canvas_ = world_.CreateObject("Canvas", nullptr, &RectTransform::StaticType());
  canvas_->AddComponent<Canvas>();
}

// The time scale is static and outlives the world, so a test that changed it must not pass it on.
CharacterTest::~CharacterTest() { Time::SetTimeScale(1); }

void CharacterTest::Run(float seconds) {
  // Rounds to the nearest frame: 0.35 s gives 21 + 0.5, cut to 21.
  const int frames = static_cast<int>(seconds * 60 + 0.5f);
  for (int i = 0; i < frames; ++i) Frame();
}

GameObject* CharacterTest::Prefab(const std::string& name, GameObject* parent) {
  GameObject* o = library_.Instantiate(world_, name, (parent ? parent : canvas_)->transform());
  EXPECT_NE(o, nullptr) << "prefab " << name;
  return o;
}

GameObject* CharacterTest::MakeUi(const std::string& name, GameObject* parent) {
  return world_.CreateObject(name, (parent ? parent : canvas_)->transform(), &RectTransform::StaticType());
}

}  // namespace character_test
