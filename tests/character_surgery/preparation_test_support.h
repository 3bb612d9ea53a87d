#pragma once
// A preparation scene of the game, loaded headless from the shipped content
// with its store in memory, and a finger to play it with.
#include <string>

#include "shipped_scene_support.h"

class G1_Manager;

namespace character_test {

class PreparationScene : public ShippedScene {
 protected:

  // Loads the scene; settings made before the first frame apply to Start.
  void Load(const std::string& scene = "Gameplay_1_Spidey");
  G1_Manager& Manager();
  // The tool of the tool box in that slot.
  GameObject* Tool(int slot);

  // The finger, at an object's place on the screen or moving in steps of a frame.
  static Vec2 ScreenOf(const GameObject* o);
  void Press(Vec2 screen) { input_.PointerDown(finger_ = screen); Frame(); }
  void Press(const GameObject* o) { Press(ScreenOf(o)); }
  void MoveTo(Vec2 screen, float seconds = 0.3f);
  void MoveTo(const GameObject* o, float seconds = 0.3f) { MoveTo(ScreenOf(o), seconds); }
  void Release() { input_.PointerUp(); Frame(); }

  // Opens the tool box and waits until its first tool is due.
  void OpenToolBox();

  Vec2 finger_;
};

}  // namespace character_test
