#pragma once
// The applicator tip: while the tool bar's "Applicator" is the tool in hand,
// the tip follows the finger and leaves dabs of coating where it passes over
// the area to coat. The coating is done once the tip has touched every check
// point of the area.
#include "platform/engine/engine.h"

class ApplyApplicator : public Behaviour {
  VT_COMPONENT(ApplyApplicator, Behaviour)

  int totalCollisions = 8;           // check points to touch
  int collision_no = 0;              // touched so far
  GameObject* Applicator = nullptr;  // its box collider goes off when the coating is done
  GameObject* MaskingObj = nullptr;  // the template of one dab
  GameObject* hint = nullptr;        // over the area to coat
  Vec3 mousePosition;                // the pointer's last world point

  void Update() override;
  void OnTriggerEnter2D(GameObject* other) override;
  void OnTriggerStay2D(GameObject* other) override;
  void OnTriggerExit2D(GameObject* other) override;

  static void Reflect(Reflector<ApplyApplicator>& r);

 private:
  void Dab(GameObject* area);
  bool done_ = false;
  bool haveLastDab_ = false;
  Vec3 lastDab_;
};
