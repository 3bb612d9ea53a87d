#pragma once
// How a stitch across the open part of a wound splits it. The wound's local x
// runs along the cut from startPoint to endPoint (length L); the stitch
// crosses it at m. The side from m towards the end that m lies on closes (its
// height squashed to 0.2); the other side stays open and is the wound for the
// next stitch.
#include "platform/engine/math.h"

struct StitchSplit {
  bool rightStitched = false;  // "right" is the closed part (else "left" is)
  Vec3 leftScale, leftPosition;
  Vec3 rightScale, rightPosition;
};

StitchSplit SplitWound(Vec3 m, Vec3 startPoint, Vec3 endPoint, float woundLength, float upperBound_x);
