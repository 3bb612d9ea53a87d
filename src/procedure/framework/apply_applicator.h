#pragma once
// The applicator tip: while its tool is the one in hand, the tip follows the
// finger and leaves dabs of coating where it passes over the area to coat.
// The coating is done once the tip has touched every check point of the area
// (a ContactProgress); the tip is then used up and onDone says what follows.
#include "surgery/contact_progress.h"

class ApplyApplicator : public ContactProgress {
  VT_COMPONENT(ApplyApplicator, ContactProgress)

  // totalCollisions and collision_no are the ContactProgress's total and touched.
  GameObject* tool = nullptr;        // the tool bar's tool that drives the tip
  GameObject* area = nullptr;        // the area to coat: the dabs go on it
  GameObject* Applicator = nullptr;  // its box collider goes off when the coating is done
  GameObject* MaskingObj = nullptr;  // the template of one dab
  GameObject* hint = nullptr;        // over the area to coat
  Vec3 mousePosition;                // the pointer's last world point

  void Update() override;
  void OnTriggerEnter2D(GameObject* other) override;
  void OnTriggerStay2D(GameObject* other) override;
  void OnTriggerExit2D(GameObject* other) override;

  static void Reflect(Reflector<ApplyApplicator>& r);

 protected:
  void OnTouched(GameObject* point) override;
  void OnDone() override;

 private:
  void Dab();
  bool haveLastDab_ = false;
  Vec3 lastDab_;
};
