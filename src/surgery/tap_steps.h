#pragma once
// A step of a few taps on one object (spreading a wound, pumping a bulb):
// each tap does the step's own action and calls `onTap`; the tap that
// reaches `taps` calls `onDone` as well. Taps while the game is not running
// do nothing.
#include "platform/engine/engine.h"

class TapSteps : public Behaviour {
  VT_COMPONENT(TapSteps, Behaviour)

  int taps = 5;         // taps the step takes
  int tapped = 0;       // taps so far
  bool needsGameRunning = true;
  EventList onTap;
  EventList onDone;

  TapSteps() = default;
  TapSteps(const TapSteps& other) = default;

  void OnMouseDown() override { Tap(); }
  void Tap();

  static void Reflect(Reflector<TapSteps>& r);

 protected:
  // What each tap does, in a kind of step; n counts from 1.
  virtual void OnTapped(int n) {}
  // What the last tap adds, before onDone.
  virtual void OnDone() {}
};
