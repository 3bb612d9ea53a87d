#pragma once
// The experience counter of the character levels: the stored points, bumped
// by 10 with a pulse each time a level moves on from a finished tool.
#include "platform/engine/engine.h"

class Text;

class XP : public Behaviour {
  VT_COMPONENT(XP, Behaviour)

  static inline Singleton<XP, ClaimWhen::Awake> instance;

  Text* XPtext = nullptr;  // its own text

  void Awake() override;
  void Start() override;

  void IncreaseXP();

  Routine XPAnim();

  static void Reflect(Reflector<XP>& r);

 private:
  void Show(int points);
};
