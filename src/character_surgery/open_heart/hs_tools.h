#pragma once
// The director of an open-heart level: the tool tray with its three groups of
// slots, making a slot's tool usable, the pop and the finish sparkle that all
// tools share, and the win.
#include <vector>

#include "platform/engine/engine.h"

class HS_Tools : public Behaviour {
  VT_COMPONENT(HS_Tools, Behaviour)

  std::vector<GameObject*> tools;    // the 14 slots; a slot's first child is its tool
  std::vector<GameObject*> toolSeq;  // the slots' movable holders, same order
  GameObject* ToolEnableParticle = nullptr;
  GameObject* FinishParticles = nullptr;
  GameObject* GameplayEndParticles = nullptr;

  void Start() override;

  void EnableTool(int tool_no);
  void PlayFinishParticles(GameObject* collider, float x, float y, float z);
  void ShowWellDonePopup();

  Routine BringTools_1();
  Routine BringTools_2();
  Routine BringTools_3();
  Routine Pop(GameObject* tool);
  Routine WinAds();

  // The level a win opens for a character (0: none).
  static int LevelUnlockedBy(int character);

  static void Reflect(Reflector<HS_Tools>& r);

 private:
  void MoveHolders(int first, int last, float x);
  GameObject* ToolOf(int slot) const;
};
