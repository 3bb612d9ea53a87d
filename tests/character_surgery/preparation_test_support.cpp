/*
 * Loads a preparation scene and plays it through a simulated finger, whose position is kept in
 * finger_ and sent to the input a frame at a time. Load has to come first, because Manager and
 * Tool dereference the instance it checks for.
 */
#include "preparation_test_support.h"

#include "character_surgery/preparation/g1_manager.h"

namespace character_test {

void PreparationScene::Load(const std::string& scene) {
  ASSERT_TRUE(world_.scenes().LoadSceneNow(scene)) << scene;
  ASSERT_NE(G1_Manager::instance.Get(), nullptr);
}

G1_Manager& PreparationScene::Manager() { return *G1_Manager::instance.Get(); }

GameObject* PreparationScene::Tool(int slot) {
  return Manager().tools.at(static_cast<size_t>(slot));
}

// One world unit is 100 pixels from the centre of the 1920x1080 screen, so (2, -1) lands on (1160,
// 440).
Vec2 PreparationScene::ScreenOf(const GameObject* o) {
  const Vec3 p = o->transform()->position();
  return {960 + p.x * 100, 540 + p.y * 100};
}

void PreparationScene::MoveTo(Vec2 screen, float seconds) {
  // A move shorter than one frame still takes one step, so the finger ends exactly on the target.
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
