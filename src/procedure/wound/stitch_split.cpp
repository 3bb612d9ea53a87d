/*
 * Works out the scale and position of the two pieces a stitch leaves, each centred halfway between
 * the crossing and its own end of the wound.
 */
#include "procedure/wound/stitch_split.h"

StitchSplit SplitWound(Vec3 m, Vec3 startPoint, Vec3 endPoint, float woundLength, float upperBound_x) {
  const float L = woundLength;
  const float d = upperBound_x - m.x;
  // With L 4, upperBound_x 2 and m.x 1, d is 1 and g is 0.75: the right piece is a quarter long
  // and squashed to 0.2, the left keeps full height. L must not be zero.
  const float g = (L - d) / L;
  StitchSplit s;
  s.rightStitched = m.x >= 0;
  s.leftPosition = (startPoint + m) * 0.5f;
  s.rightPosition = (endPoint + m) * 0.5f;
  s.leftScale = {g, s.rightStitched ? 1.0f : 0.2f, 0};
  s.rightScale = {d / L, s.rightStitched ? 0.2f : 1.0f, 0};
  return s;
}
