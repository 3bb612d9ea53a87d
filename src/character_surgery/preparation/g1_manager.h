#pragma once
// Level 1 on the chosen patient: the tool box opens, and its tools become
// usable one at a time, each with a small job on the patient's skin. When the
// last tool's job is done the level is won and level 2 opens.
#include <vector>

#include "platform/engine/engine.h"

class Animation;

class G1_Manager : public Behaviour {
  VT_COMPONENT(G1_Manager, Behaviour)

  static inline Singleton<G1_Manager, ClaimWhen::Awake> instance;

  Transform* toolBox = nullptr;            // the button that pulses when tapped
  Animation* toolAnim = nullptr;           // "openToolBox" and "closeToolBox"
  std::vector<GameObject*> tools;          // in the order they become usable
  int toolNo = -1;                         // the current tool; advanced before use
  GameObject* GameplayEndParticles = nullptr;
  bool isToolBoxOpen = false;
  bool openForFirstTime = false;           // the box has been opened once
  bool canTap = false;                     // the tool box answers taps

  void Start() override;

  void TapToolBox();
  void EnableToolBox();
  void EnableTool();
  void GameplayEnd();
  void Back();

  static void Reflect(Reflector<G1_Manager>& r);

 private:
  void MakeUsable(GameObject* tool);
  void Completed(GameObject* tool);
};
