#pragma once
// An open-heart scene of the game, loaded headless from the shipped content
// with its store in memory, on a chosen patient.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/input/input_module.h"
#include "platform/scene_file/scene_library.h"

class HS_Tools;

namespace character_test {

class OpenHeartScene : public ::testing::Test {
 protected:
  OpenHeartScene();

  // Loads the scene with that character number and runs its first frame.
  void Load(const std::string& scene, int character);
  void Frame() { world_.Frame(1.0 / 60); }
  void Run(float seconds);
  GameObject* Obj(const std::string& path);
  HS_Tools& Director();
  // The tool in that slot of the tray.
  GameObject* Tool(int slot);
  bool Due(int slot) { return Tool(slot)->CompareTag("MoveToolTag"); }

  World world_;
  SceneLibrary library_;
  InputModule& input_;
};

}  // namespace character_test
