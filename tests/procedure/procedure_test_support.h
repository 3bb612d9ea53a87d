#pragma once
// A small procedure level for the tests: a camera over a 1920x1080 screen
// (100 pixels a world unit, the origin in the middle), the pointer as a
// finger, and the framework's singletons made on demand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input_module.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "procedure/framework/bottom_tray.h"
#include "procedure/framework/cross_and_tick.h"
#include "procedure/framework/enable_tool.h"
#include "procedure/framework/surgery_end.h"
#include "procedure/framework/surgery_timer.h"
#include "procedure/framework/tools_manager.h"

namespace procedure_test {

class ProcedureTest : public ::testing::Test {
 protected:
  ProcedureTest();
  ~ProcedureTest() override;

  // Runs headless frames for this many seconds of real time.
  void Run(float seconds);
  void Frame() { world_.Frame(1.0 / 60); }

  GameObject* Make(const std::string& name, Vec3 at = {}, Transform* parent = nullptr);
  // A patient part a tool acts on: a trigger box, switched off until the tool is in hand.
  GameObject* Part(const std::string& name, Vec3 at, Vec2 size = {1, 1}, Transform* parent = nullptr);
  // A tool button: its idle picture and the selected look with its EnableTool.
  GameObject* Tool(const std::string& name, std::vector<GameObject*> items = {});
  ToolsManager& Tools(std::vector<GameObject*> tools, std::vector<GameObject*> scenes = {});
  SurgeryTimer& Timer(int totalTime = 240, int totalHeartRate = 5);
  SurgeryEnd& End(int levelNumber = 5);
  CrossAndTick& Marks();
  Text* TextOf(GameObject* o) { return o->GetComponent<Text>(); }

  // A scene's event binding, made in code.
  static MethodBinding Binding(GameObject* target, std::string type, std::string method, Value arg = {}, float delay = 0) {
    return {target, std::move(type), std::move(method), std::move(arg), delay};
  }

  static Vec2 ScreenOf(Vec3 world) { return {960 + world.x * 100, 540 + world.y * 100}; }
  void Press(Vec3 world) { input_.PointerDown(ScreenOf(world)); }
  void MoveTo(Vec3 world) { input_.PointerMove(ScreenOf(world)); }
  void Release() { input_.PointerUp(); }
  // Press, move there in steps of a frame, release.
  void Stroke(Vec3 from, Vec3 to, int steps = 12);

  World world_;
  InputModule& input_;
};

}  // namespace procedure_test
