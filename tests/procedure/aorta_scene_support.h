#pragma once
// The shipped aorta scene, loaded headless for tests of how its steps end:
// the step pieces are the kit's and the level's, the endings the scene's.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/input/input_module.h"
#include "procedure/framework/bottom_tray.h"
#include "procedure/framework/tools_manager.h"

namespace procedure_test {

class AortaScene : public ::testing::Test {
 protected:
  AortaScene();

  void Frame() { world_.Frame(1.0 / 60); }
  void Run(float seconds);
  GameObject* At(const std::string& path) const;
  // Shows sub-scene n (hiding the others) with tool number `due` of the bar due.
  void Open(int n, int due);
  BottomTray* TrayOf(int sub) const;
  float TrayHeight(int sub) const { return TrayOf(sub)->transform()->localPosition().y; }
  static Vec2 ScreenOf(Vec3 world) { return {960 + world.x * 100, 540 + world.y * 100}; }
  // The finger from one world point to another, a step a frame.
  void Drag(Vec3 from, Vec3 to, int steps = 20, bool release = true);
  void Drag(GameObject* piece, GameObject* onto, int steps = 20) {
    Drag(piece->transform()->position(), onto->transform()->position(), steps);
  }

  World world_;
  InputModule& input_;
  ToolsManager* tools_ = nullptr;
};

}  // namespace procedure_test
