#pragma once
// A fresh world for each character-level test: a store in memory, a 1920x1080
// screen with its camera and canvas, the game's own prefabs to build from, and
// scenes that build nothing but are recorded when asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input_module.h"
#include "platform/scene_file/scene_library.h"

namespace character_test {

class CharacterTest : public ::testing::Test {
 protected:
  CharacterTest();
  ~CharacterTest() override;

  void Frame() { world_.Frame(1.0 / 60); }
  void Run(float seconds);
  // A prefab of the game under the canvas (or under parent).
  GameObject* Prefab(const std::string& name, GameObject* parent = nullptr);
  GameObject* MakeUi(const std::string& name, GameObject* parent = nullptr);
  // Scenes asked for with LoadScene, in order.
  const std::vector<std::string>& loads() const { return loads_; }

  World world_;
  SceneLibrary library_;
  InputModule& input_;
  GameObject* canvas_ = nullptr;

 private:
  std::vector<std::string> loads_;
};

}  // namespace character_test
