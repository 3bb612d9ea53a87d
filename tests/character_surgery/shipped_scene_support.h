#pragma once
// A scene of the shipped game, loaded headless from its content with the
// store in memory: the base of the level fixtures.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/input/input_module.h"
#include "platform/scene_file/scene_library.h"

namespace character_test {

class ShippedScene : public ::testing::Test {
 protected:
  ShippedScene();

  void Frame() { world_.Frame(1.0 / 60); }
  void Run(float seconds);
  GameObject* Obj(const std::string& path);

  World world_;
  SceneLibrary library_;
  InputModule& input_;
};

}  // namespace character_test
