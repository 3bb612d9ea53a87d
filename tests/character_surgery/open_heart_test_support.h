#pragma once
// An open-heart scene of the game, loaded headless from the shipped content
// with its store in memory, on a chosen patient.
#include <string>

#include "shipped_scene_support.h"

class HS_Tools;

namespace character_test {

class OpenHeartScene : public ShippedScene {
 protected:

  // Loads the scene with that character number and runs its first frame.
  void Load(const std::string& scene, int character);
  HS_Tools& Director();
  // The tool in that slot of the tray.
  GameObject* Tool(int slot);
  bool Due(int slot) { return Tool(slot)->CompareTag("MoveToolTag"); }
};

}  // namespace character_test
