#pragma once
// The progress bar of a character level: it fills in steps as the current
// tool does its job, one share per contact in 1 % steps, with an arrow
// gliding alongside; its clip "ResetBar" empties it for the next tool.
#include "platform/engine/engine.h"

class Animation;
class Image;

class ToolBar : public Behaviour {
  VT_COMPONENT(ToolBar, Behaviour)

  static inline Singleton<ToolBar, ClaimWhen::Awake> instance;

  Image* bar = nullptr;           // vertical fill, 0 to 1
  GameObject* arrow = nullptr;    // travels along the bar
  Animation* barAnim = nullptr;   // holds the clip "ResetBar"
  float fillAmt = 0;              // the share of one contact
  float fillTo = 0;               // where the bar is heading
  float arrowStartPos = 0;        // the arrow's local height at an empty bar

  void Start() override;

  void StartBar(int totalCollisions);
  void FillBar(int collisionNo);
  void ResetBar();
  void DisableAnimatior();

  Routine FillBar_E();

  static void Reflect(Reflector<ToolBar>& r);
};
