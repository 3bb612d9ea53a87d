#pragma once
// A fresh world for each shell test: a store in memory, the process-wide
// values as at app start, a screen and a main camera, scenes that build
// nothing but have names, and sound clips of known length.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

class AudioSource;

namespace shell_test {

class ShellTest : public ::testing::Test {
 protected:
  ShellTest();
  ~ShellTest() override;

  void RunSeconds(float seconds);
  void RunFrames(int frames);
  GameObject* Make(const std::string& name, GameObject* parent = nullptr);
  // An object under the canvas, for pictures and buttons.
  GameObject* MakeUi(const std::string& name, GameObject* parent = nullptr);
  // A looping or one-shot track of that length on its own object.
  AudioSource* Track(const std::string& name, float seconds = 1, bool loop = false, GameObject* parent = nullptr);
  // Makes the named scene the active one (it has no objects of its own
  // but a new canvas).
  void EnterScene(const std::string& scene);
  // Scenes that were asked for with LoadScene / LoadSceneAsync, in order.
  const std::vector<std::string>& loads() const { return loads_; }

  World world_;
  GameObject* canvas_ = nullptr;
  std::filesystem::path soundFolder_;

 private:
  void MakeCanvas();
  std::vector<std::string> loads_;
  std::string previousSoundFolder_;
};

}  // namespace shell_test
