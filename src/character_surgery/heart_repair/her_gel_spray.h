#pragma once
// The heart-repair popup's last two treatments: the gel tube that pastes the
// three wounds and the spray that cleans the two dirty spots. Both land on
// their target, squeeze, and go home, usable again until their last target.
#include "character_surgery/heart_repair/her_pointer_tool.h"

class Image;

class HER_SqueezeTool : public HER_PointerTool {
  VT_COMPONENT(HER_SqueezeTool, HER_PointerTool)

  GameObject* simpleMoveable = nullptr;   // in the hand, normal
  GameObject* pressedMoveable = nullptr;  // in the hand, squeezed
  GameObject* otherGO = nullptr;          // the target being treated
  int count = 0;

  static void Reflect(Reflector<HER_SqueezeTool>& r);

 protected:
  HER_SqueezeTool() = default;
  void Squeezed(bool pressed);
  // Lands on the target: both colliders off, no pointer, counted, a child of it.
  void Land(GameObject* target);
};

class HER_GelTube : public HER_SqueezeTool {
  VT_COMPONENT(HER_GelTube, HER_SqueezeTool)

  void OnTriggerEnter2D(GameObject* other) override;
  void MoveBack();
  Routine Paste();
  Routine ReturnHome();

  static void Reflect(Reflector<HER_GelTube>& r);

 protected:
  void OnPress() override;
};

class HER_SprayTool : public HER_SqueezeTool {
  VT_COMPONENT(HER_SprayTool, HER_SqueezeTool)

  GameObject* particle = nullptr;  // the spray cloud

  void OnTriggerEnter2D(GameObject* other) override;
  void MoveBack();
  Routine Puffs();
  Routine ReturnHome();

  static void Reflect(Reflector<HER_SprayTool>& r);
};

// A spot the gel or the spray treats: its hint while untreated, and the
// sparkle shown once it is clean.
class HER_TreatedSpot : public Behaviour {
  VT_COMPONENT(HER_TreatedSpot, Behaviour)

  GameObject* hint = nullptr;
  GameObject* particle = nullptr;
  Image* imgOfThis = nullptr;

  void EnableParticle();

  static void Reflect(Reflector<HER_TreatedSpot>& r);

 protected:
  HER_TreatedSpot() = default;
};

class HER_TubeInjury : public HER_TreatedSpot {
  VT_COMPONENT(HER_TubeInjury, HER_TreatedSpot)

  Image* imgOfPaste = nullptr;

  void EnablePaste();

  static void Reflect(Reflector<HER_TubeInjury>& r);
};

class HER_SprayDirt : public HER_TreatedSpot {
  VT_COMPONENT(HER_SprayDirt, HER_TreatedSpot)

  BoxCollider2D* _boxCollider2D = nullptr;

  void Awake() override;
  void HintRemoved();
  void ImageFadeOut();

  static void Reflect(Reflector<HER_SprayDirt>& r);
};
