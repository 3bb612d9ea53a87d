#pragma once
// A tool of the heart-repair popup, driven by the pointer: pressed it grows to
// full size and shows its hint, it follows the finger, and released off its
// target it slides home and stays usable. On its target each tool does its
// own work (the sub-types); the pop marks the landing.
#include "platform/engine/engine.h"

class BoxCollider2D;
class Image;
class TweenScale;

class HER_PointerTool : public Behaviour {
  VT_COMPONENT(HER_PointerTool, Behaviour)

  bool canMove = false;                 // answers the pointer
  GameObject* stationaryParent = nullptr;
  Vec3 stationartyPos;                  // rest position in the home parent
  GameObject* hintParent = nullptr;     // shown while held
  GameObject* manager = nullptr;        // the popup's director object
  GameObject* stationaryGO = nullptr;   // two-picture tools: at rest
  GameObject* moveableGO = nullptr;     // and in the hand
  bool isBegin = false;

  BoxCollider2D* _boxCollider2D = nullptr;
  Image* imgOfThis = nullptr;
  TweenScale* _tweenScale = nullptr;

  void Awake() override;
  void OnPointerDown(const PointerEventData&) override { ObjectPointerDown(); }
  void OnPointerUp(const PointerEventData&) override { ObjectPointerUp(); }
  void OnDrag(const PointerEventData&) override { ObjectDrag(); }
  void OnBeginDrag(const PointerEventData&) override { ObjectBeginDrag(); }
  void OnEndDrag(const PointerEventData&) override { ObjectEndDrag(); }

  virtual void ObjectPointerDown();
  virtual void ObjectPointerUp();
  virtual void ObjectDrag();
  virtual void ObjectBeginDrag() {}
  virtual void ObjectEndDrag() {}
  // Made usable by the director: pulsing, answering the pointer.
  virtual void NextPipe();

  static void Reflect(Reflector<HER_PointerTool>& r);

 protected:
  HER_PointerTool() = default;
  virtual void OnPress() {}
  // Two-picture tools show the hand picture while held.
  void HandPicture(bool inHand);
  void Pulse(bool on);
  void ShowHint(bool on);
  void EnableOwnCollider(bool on);
  void GoHome(float seconds);
  // Grows and shrinks back (0.56 s); awaited by the tool's follow-up.
  Routine PopRoutine();
  void Tell(GameObject* receiver, const std::string& message);
};
