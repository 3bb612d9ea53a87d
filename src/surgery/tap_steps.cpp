/*
 * Counts taps and runs the step's own hook before the event list, for each tap and again for the
 * finishing one.
 */
#include "surgery/tap_steps.h"

#include "shell/my_constants.h"

VT_REGISTER(TapSteps)

void TapSteps::Reflect(Reflector<TapSteps>& r) {
  r.Field("taps", &TapSteps::taps)
      .Field("tapped", &TapSteps::tapped)
      .Field("needsGameRunning", &TapSteps::needsGameRunning)
      .Field("onTap", &TapSteps::onTap)
      .Field("onDone", &TapSteps::onDone)
      .Method("Tap", &TapSteps::Tap);
}

void TapSteps::Tap() {
  if (needsGameRunning && !MyConstants::IS_GAME_RUNNING) return;
  ++tapped;
  OnTapped(tapped);
  onTap.Invoke();
  // Equality lets taps past the last still invoke onTap without finishing again.
  if (tapped != taps) return;
  OnDone();
  onDone.Invoke();
}
