#pragma once
// The syringe gives injections ("InjectionCollider"): dropped on a point it
// docks there, and a tap on its plunger pushes the medicine in; then it can
// be carried on to the next point from where it stands.
#include "platform/engine/engine.h"

class InjectionCollision : public Behaviour {
  VT_COMPONENT(InjectionCollision, Behaviour)

  GameObject* piston = nullptr;
  Vec3 pistonPosition;               // the piston's local position at the start
  GameObject* tapTrigger = nullptr;  // the tap area that fires the injection
  int currentCollision = 0;
  int totalCollision = 0;
  float colliderRot = 0;             // the docked point's turn, degrees

  void Start() override;
  void OnTriggerEnter2D(GameObject* other) override;

  void TapInjection();
  Routine ResetInjection();

  static void Reflect(Reflector<InjectionCollision>& r);
};
