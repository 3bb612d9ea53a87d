/*
 * Loads the aorta scene into a headless world and gives tests the means to play it. The
 * constructor prepares screen, modules and touch order before the scene loads, then runs until the
 * first tool is due. Open jumps to a later step, and Drag and Run feed the pointer and the clock
 * at 60 frames a second.
 */
#include "aorta_scene_support.h"

#include "platform/audio/audio_world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_file/scene_library.h"
#include "platform/store/store.h"

namespace procedure_test {

AortaScene::AortaScene() : input_(world_.Module<InputModule>()) {
  Log::SetEcho(false);
  Store::Open(":memory:");
  Application::SetHeadless(true);
  Screen::SetSize(1920, 1080);
  world_.Module<AudioWorld>();
  world_.Module<RenderWorld>();
  // Ranks colliders by the sorting order of their sprite; an object without a sprite counts as 0.
  Physics2D::SetSortKey([](const GameObject* o) {
    const SpriteRenderer* s = o->GetComponent<SpriteRenderer>();
    return s ? s->sortingOrder : 0;
  });
  SceneLibrary library(VENTRICLE_CONTENT_DIR);
  std::vector<std::string> errors;
  library.LoadBuildOrder(errors);
  library.Install(world_);
  // A failed expectation here is recorded but does not stop the constructor.
  EXPECT_TRUE(world_.scenes().LoadSceneNow("Aorta"));
  Run(2.5f);  // revealed, the knife due
  tools_ = ToolsManager::_instance;
  EXPECT_NE(tools_, nullptr);
}

void AortaScene::Run(float seconds) {
  for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
}

GameObject* AortaScene::At(const std::string& path) const {
  GameObject* o = world_.FindByPath(path);
  EXPECT_NE(o, nullptr) << path;
  return o;
}

// The tool number is set before the views switch, because a view being shown may make its tool due
// and move the number on. Comparing it afterwards keeps EnableTool from running twice.
void AortaScene::Open(int n, int due) {
  tools_->UnselectTool();
  tools_->tool_no = due;
  for (size_t i = 0; i < tools_->scenes.size(); ++i) tools_->scenes[i]->SetActive(static_cast<int>(i) == n);
  if (tools_->tool_no == due) tools_->EnableTool();  // unless showing the view made it due
  Run(0.2f);
}

BottomTray* AortaScene::TrayOf(int sub) const {
  return At("Sub" + std::to_string(sub) + "/TrayAnchor/BottomTray")->GetComponent<BottomTray>();
}

void AortaScene::Drag(Vec3 from, Vec3 to, int steps, bool release) {
  input_.PointerDown(ScreenOf(from));
  Frame();
  for (int i = 1; i <= steps; ++i) {
    input_.PointerMove(ScreenOf(from + (to - from) * (static_cast<float>(i) / steps)));
    Frame();
  }
  if (!release) return;
  input_.PointerUp();
  Frame();
}

}  // namespace procedure_test
