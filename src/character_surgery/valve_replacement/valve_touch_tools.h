#pragma once
// Loose pieces of the valve popup that the finger may push about: while not
// "Untagged" they follow it, and let go they slide back to their place. The
// second kind shows its first child's picture while held instead of its own.
#include "platform/engine/engine.h"

class VALVE_TouchTools1 : public Behaviour {
  VT_COMPONENT(VALVE_TouchTools1, Behaviour)

  Vec3 returnPosition;
  GameObject* GameManager = nullptr;  // kept for the scene; nothing reads it

  void OnDrag(const PointerEventData&) override { Drag(); }
  void OnEndDrag(const PointerEventData&) override { EndDrag(); }
  void Drag();
  virtual void EndDrag();

  static void Reflect(Reflector<VALVE_TouchTools1>& r);
};

class VALVE_TouchTools2 : public VALVE_TouchTools1 {
  VT_COMPONENT(VALVE_TouchTools2, VALVE_TouchTools1)

  void OnBeginDrag(const PointerEventData&) override { BeginDrag(); }
  void BeginDrag();
  void EndDrag() override;
  void SwapBack();

  static void Reflect(Reflector<VALVE_TouchTools2>& r);

 private:
  void Held(bool held);
};
