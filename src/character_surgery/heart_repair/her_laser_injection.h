#pragma once
// The heart-repair popup's first two treatments: the laser that burns the
// fat off the heart, and the injection that treats the injuries with an
// upward stroke of the finger.
#include "character_surgery/heart_repair/her_pointer_tool.h"

class Image;

class HER_Laser : public HER_PointerTool {
  VT_COMPONENT(HER_Laser, HER_PointerTool)

  Image* imgLaserOn = nullptr;  // the light, blinked while burning
  bool isEnter = false;
  int removeFatCount = 0;

  void OnTriggerEnter2D(GameObject* other) override;
  void OnTriggerExit2D(GameObject* other) override;
  void FatRemoved();
  Routine Blink();
  Routine ReturnHome();

  static void Reflect(Reflector<HER_Laser>& r);

 protected:
  void OnPress() override;

 private:
  void StopBlink();
  RoutineId blink_ = 0;
};

class HER_Fat : public Behaviour {
  VT_COMPONENT(HER_Fat, Behaviour)

  GameObject* hint = nullptr;
  GameObject* particle = nullptr;
  Image* imgOfFat = nullptr;
  float a = 1.0f;  // the opacity the piece fades towards
  bool isDone = false;

  void OnTriggerStay2D(GameObject* other) override;

  static void Reflect(Reflector<HER_Fat>& r);
};

class HER_InjectionToolDrag : public HER_PointerTool {
  VT_COMPONENT(HER_InjectionToolDrag, HER_PointerTool)

  HER_InjectionToolDrag() { canMove = true; }

  GameObject* hint = nullptr;
  GameObject* injectionHandle = nullptr;  // the plunger
  Vec3 handlePos;
  GameObject* syrumGO = nullptr;          // carries the fill image
  Image* imgOfSyrum = nullptr;
  float fillAmountSyrum = 0;
  int count = 0;
  bool isCollided = false;
  bool canInject = false;
  Image* imgOfother = nullptr;
  float previousY = 0;
  float currentY = 0;

  void Start() override;
  void ObjectPointerDown() override;
  void ObjectPointerUp() override;
  void ObjectDrag() override;
  void ObjectBeginDrag() override;
  void OnTriggerEnter2D(GameObject* other) override;
  Routine ReturnHome();

  static void Reflect(Reflector<HER_InjectionToolDrag>& r);

 private:
  void StrokeStep();
  GameObject* injury_ = nullptr;
};

class HER_InjectionInjury : public Behaviour {
  VT_COMPONENT(HER_InjectionInjury, Behaviour)

  GameObject* hint = nullptr;
  GameObject* particle = nullptr;
  BoxCollider2D* _boxCollider2D = nullptr;

  void Awake() override;
  void OnTriggerEnter2D(GameObject* other) override;
  void EnableParticle();

  static void Reflect(Reflector<HER_InjectionInjury>& r);
};
